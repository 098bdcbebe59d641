#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "spoken.h"

namespace mirvalde {
namespace {

// Asked by Qt for every object that needs an accessible interface, once for
// each class it derives from, most derived first. A plain widget is a
// "filler" to assistive technology; only Form1 answers, as a frame, and only
// for its own class.
QAccessibleInterface* formAsFrame(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType() ||
      className != QLatin1String(object->metaObject()->className()) ||
      object->objectName() != QLatin1String(designerName(Control::Form1))) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void installAccessibility() { QAccessible::installFactory(formAsFrame); }

void applyAccessibility(const Widgets& widgets) {
  for (const ControlSpeech& speech : controlSpeech()) {
    QWidget* control = widgets[static_cast<std::size_t>(speech.control)];
    if (!speech.name.empty()) control->setAccessibleName(fromUtf8(speech.name));
    if (!speech.description.empty())
      control->setAccessibleDescription(fromUtf8(speech.description));
  }
}

void reannounceFocus(QWidget* control) {
  QMetaObject::invokeMethod(
      control,
      [control] {
        if (!control->hasFocus()) return;
        QAccessibleEvent focus(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
      },
      Qt::QueuedConnection);
}

}  // namespace mirvalde
