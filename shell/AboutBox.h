#pragma once

#include "shell/BobbingPicture.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The About box: credits and two pictures bobbing up and down every 100 ms until it closes.
// Modeless, deletes itself on close. GUI thread only.
//
//   frmABOUT          AboutBox
//   imgCANADA         m_canadaPicture   (its motion: canada())
//   imgUSA            m_usaPicture      (its motion: usa())
//   cmdEXIT           m_closeButton
//   Timer1            m_animationTimer  Timer1_Timer  movePictures()
//   lblTITLE, lblMEMBER1, lblMEMBER2_0, lblMEMBER2_1, lblDEVAT2, lblOPSYS1, lblOPSYS2, Label1:
//                     the credit labels, made once from a table and not kept
//   Line1 to Line4    the separators, likewise
class AboutBox : public QWidget
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    // One tick of the animation timer: each picture moves one step.
    void movePictures();
    const BobbingPicture &canada() const { return m_canada; }
    const BobbingPicture &usa() const { return m_usa; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLabels();
    void buildLines();
    void placePictures();

    QWidget *m_surface = nullptr; // the controls stand on it, at their designed places
    QLabel *m_canadaPicture = nullptr;
    QLabel *m_usaPicture = nullptr;
    QPushButton *m_closeButton = nullptr;
    QTimer *m_animationTimer = nullptr;
    BobbingPicture m_canada;
    BobbingPicture m_usa;
};
