#include "widgets/SaveFileDialog.h"

#include "widgets/ScreenFit.h"

#include <QFileDialog>

std::optional<QString> SaveFileDialog::ask(QWidget *parent, const QString &title,
                                           const QString &suggestedPath, const QString &filter)
{
    QFileDialog dialog(parent, title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    ScreenFit::limitToScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}
