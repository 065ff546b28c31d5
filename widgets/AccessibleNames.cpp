#include "widgets/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include <mutex>

namespace {

// A drop-down list as a reader sees it. Qt's own on this platform announces a list by its
// chosen entry and ignores the name it was given; this one keeps the name and gives the entry as
// the value, and otherwise offers what Qt's does: the popup's list as its child, opening it.
class NamedListAccessible : public QAccessibleWidget
{
public:
    explicit NamedListAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        state.editable = list()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *namedListFactory(const QString &className, QObject *object)
{
    auto *list = qobject_cast<QComboBox *>(object);
    if (!list || className != QLatin1StringView("QComboBox") || list->accessibleName().isEmpty())
        return nullptr;
    return new NamedListAccessible(list);
}

} // namespace

QString AccessibleNames::fromCaption(const QString &caption)
{
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

void AccessibleNames::name(QWidget *control, const QString &name)
{
    if (qobject_cast<QComboBox *>(control)) {
        static std::once_flag installed;
        std::call_once(installed, [] { QAccessible::installFactory(namedListFactory); });
    }
    control->setAccessibleName(name);
}

void AccessibleNames::nameByCaption(QWidget *control, QLabel *caption)
{
    caption->setBuddy(control);
    name(control, fromCaption(caption->text()));
}

void AccessibleNames::nameProgressBarOf(QWidget *dialog, const QString &name)
{
    for (QProgressBar *bar : dialog->findChildren<QProgressBar *>())
        AccessibleNames::name(bar, name);
}
