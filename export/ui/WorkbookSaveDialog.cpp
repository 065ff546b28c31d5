#include "export/ui/WorkbookSaveDialog.h"

#include "widgets/SaveFileDialog.h"

#include <utility>

namespace {

WorkbookSaveDialog::Chooser &replacement()
{
    static WorkbookSaveDialog::Chooser chooser;
    return chooser;
}

} // namespace

std::optional<QString> WorkbookSaveDialog::choose(QWidget *parent, const QString &suggested)
{
    if (replacement())
        return replacement()(parent, suggested);
    return SaveFileDialog::ask(parent, QStringLiteral("Save the spreadsheet"), suggested,
                               QStringLiteral("Excel workbooks (*.xlsx)"));
}

WorkbookSaveDialog::Chooser WorkbookSaveDialog::setChooser(Chooser chooser)
{
    return std::exchange(replacement(), std::move(chooser));
}
