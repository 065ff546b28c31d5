#pragma once

#include "report/internal/InternalHeader.h"

#include <QPaintDevice>
#include <QRectF>

namespace report {

// Converts twips (1440 to the inch) to the pixels of one paint device and back.
// Value type, any thread.
class DeviceUnits
{
public:
    explicit DeviceUnits(const QPaintDevice &device)
        : m_x(device.logicalDpiX() / 1440.0), m_y(device.logicalDpiY() / 1440.0)
    {
    }

    double x(double twips) const { return twips * m_x; }
    double y(double twips) const { return twips * m_y; }
    QRectF rect(const QRectF &twips) const
    {
        return QRectF(x(twips.left()), y(twips.top()), x(twips.width()), y(twips.height()));
    }
    double twipsFromX(double pixels) const { return pixels / m_x; }
    double twipsFromY(double pixels) const { return pixels / m_y; }

private:
    double m_x;
    double m_y;
};

} // namespace report
