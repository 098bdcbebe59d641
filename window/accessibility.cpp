#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "spoken.h"

namespace mirvalde {
namespace {

constexpr char noticeName[] = "Notice";

// A plain widget is a "filler" to assistive technology: screen readers
// announce and track windows only by the frame role, and speak a
// notification that appears.
QAccessible::Role designedRole(const QString& objectName) {
  if (objectName == QLatin1String(designerName(Control::Form1))) return QAccessible::Window;
  if (objectName == QLatin1String(noticeName)) return QAccessible::Notification;
  return QAccessible::NoRole;
}

// Asked by Qt for every object that needs an accessible interface, once for
// each class it derives from, most derived first; only the widgets given a
// role answer, and only for their own class.
QAccessibleInterface* withDesignedRole(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType() ||
      className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  const QAccessible::Role role = designedRole(object->objectName());
  if (role == QAccessible::NoRole) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), role);
}

}  // namespace

void installAccessibility() { QAccessible::installFactory(withDesignedRole); }

QWidget* makeNotice(QWidget* form) {
  auto* notice = new QWidget;
  // Named before it joins the window, where it may be asked for its
  // accessible interface: the name gives it its role.
  notice->setObjectName(noticeName);
  notice->setParent(form);
  notice->setGeometry(0, 0, 0, 0);
  notice->hide();
  return notice;
}

// Qt 6.4 reports a changed name or description to AT-SPI with the object,
// not the new text, and Orca speaks neither; nor does it speak a focus
// reported again on the control it has already announced. A notification
// that appears it speaks, whatever has the focus: its role and its name,
// read as it handles the event. Hidden again at once, so that the next one
// appears anew.
void announce(QWidget* notice, const QString& text) {
  notice->setAccessibleName(text);
  notice->show();
  notice->hide();
}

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
