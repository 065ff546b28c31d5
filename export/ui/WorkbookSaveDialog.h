#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks the operator where to save a workbook. GUI thread only. Tests replace the dialog.
class WorkbookSaveDialog
{
public:
    using Chooser =
        std::function<std::optional<QString>(QWidget *parent, const QString &suggested)>;

    // The chosen file, or none when the operator cancelled.
    static std::optional<QString> choose(QWidget *parent, const QString &suggested);

    // Installs (or, with an empty function, removes) a replacement; returns the previous one.
    static Chooser setChooser(Chooser chooser);
};
