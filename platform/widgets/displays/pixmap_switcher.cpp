/*
 * Paints the state of the combined image that m_index selects; a new index requests a repaint and
 * is then reported, while the same index again does neither.
 */
#include "platform/widgets/displays/pixmap_switcher.h"

#include <QPainter>

CPixmapSwitcher::CPixmapSwitcher(QWidget* parent, const QString& name) : QLabel(parent), ControlLook(this)
{
    nameUnlessEmpty(*this, name);
}

void CPixmapSwitcher::setCurrentImage(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    update();
    emit indexChanged(index);
}

void CPixmapSwitcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    combinedImage().paint(painter, rect(), m_index);
}
