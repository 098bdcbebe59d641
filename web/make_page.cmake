# Writes the page: its template with Form1's markup in place of @FORM1@.
#   cmake -DTEMPLATE=page.html -DFORM=form.html -DOUT=index.html -P make_page.cmake
file(READ ${TEMPLATE} page)
file(READ ${FORM} form)
string(REPLACE "@FORM1@\n" "${form}" page "${page}")
file(WRITE ${OUT} "${page}")
