#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace mirvalde {
namespace {

struct ControlAccessibility {
  const char* name;
  std::optional<QAccessible::Role> role;
  // Empty where the control's own text names it: a fixed name on a label
  // would hide the text it shows.
  const char* accessibleName;
  const char* description;
};

// clang-format off
const ControlAccessibility controls[] = {
    // A plain widget is a "filler" to assistive technology; screen readers
    // announce and track windows only by the frame role.
    {"Form1",  QAccessible::Window, "", ""},
    {"Text1",  {}, "答え", ""},
    {"Label5", {}, "問題と答えの欄", "式と答えの下に敷いた黄色の帯"},
    {"Image1", {}, "正負の数のたし算", "題字: 赤い帯に黒い文字で「正負の数のたし算」"},
    {"Image2", {}, "Mirvalde 1.0　© 2026 Mirvalde 開発チーム", "制作者の表示: 赤い帯に白い文字"},
};
// clang-format on

const ControlAccessibility* find(const QString& objectName) {
  for (const auto& control : controls) {
    if (objectName == QLatin1String(control.name)) return &control;
  }
  return nullptr;
}

// Asked by Qt for every object that needs an accessible interface, once for
// each class it derives from, most derived first; only controls whose role the
// table changes answer, and only for their own class.
QAccessibleInterface* withDesignedRole(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType() ||
      className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  const auto* design = find(object->objectName());
  if (!design || !design->role) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), *design->role);
}

void apply(QWidget* control, const ControlAccessibility& design) {
  if (*design.accessibleName) control->setAccessibleName(QString::fromUtf8(design.accessibleName));
  if (*design.description) {
    control->setAccessibleDescription(QString::fromUtf8(design.description));
  }
}

}  // namespace

void applyAccessibility(QWidget* form) {
  static const bool installed = (QAccessible::installFactory(withDesignedRole), true);
  Q_UNUSED(installed);
  for (const auto& design : controls) {
    if (form->objectName() == QLatin1String(design.name)) apply(form, design);
    if (auto* control = form->findChild<QWidget*>(design.name)) apply(control, design);
  }
}

QString spokenVerdict(Verdict verdict) {
  switch (verdict) {
    case Verdict::Empty:
      return "未入力";
    case Verdict::Correct:
      return "正解";
    case Verdict::Wrong:
      return "不正解 もう一度";
  }
  return {};
}

QString markName(std::optional<Verdict> verdict) {
  if (!verdict) return "未判定";
  // Only the first word of the meaning: the mark says what was judged, not
  // what to do next.
  return QString::fromUtf8(mark(*verdict)) + ' ' + spokenVerdict(*verdict).section(' ', 0, 0);
}

QString tooLargeText() { return QString("%1 より大きい数は入りません").arg(answerLimit); }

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
