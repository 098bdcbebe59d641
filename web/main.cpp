// The web page's program: Form1 in the page that loaded it. The page's
// markup already shows the form; this attaches its rules and returns, and
// the browser's event loop runs them from then on.
#include "dom_form.h"

int main() {
  static mirvalde::DomForm form;
  form.start();
  return 0;
}
