#pragma once

#include <QString>

class QLabel;
class QWidget;

// The names screen readers announce the controls by. A control with a caption beside it is
// named by the caption, without its colon, and the caption is made its label (its buddy), so a
// reader relates the two; a control without one is named by what it is. A named drop-down list
// is announced by its name, its chosen entry being its value. GUI thread only.
namespace AccessibleNames {

void name(QWidget *control, const QString &name);
void nameByCaption(QWidget *control, QLabel *caption);
// Names the progress bar of a progress dialog, which Qt makes without one.
void nameProgressBarOf(QWidget *dialog, const QString &name);

// A caption as a name: "User ID :" is "User ID".
QString fromCaption(const QString &caption);

} // namespace AccessibleNames
