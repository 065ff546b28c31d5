#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the operator where to save a file, in the desktop's dialog where it has one, else in
// Qt's, which opens no larger than the screen so that its buttons stay in reach. GUI thread.
namespace SaveFileDialog {

// The path chosen, or none when the operator cancelled.
std::optional<QString> ask(QWidget *parent, const QString &title, const QString &suggestedPath,
                           const QString &filter);

} // namespace SaveFileDialog
