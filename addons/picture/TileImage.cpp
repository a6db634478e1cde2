/*
 * Keeps a picture and a tile flag, and repaints whenever either changes. paintEvent draws the
 * picture at each point TilePositions gives for the control's current size; a null picture paints
 * nothing, and setting an unchanged tile flag does not repaint.
 */
#include "addons/picture/TileImage.h"
#include "addons/picture/LumbraModel.h"

#include <QPainter>

namespace zolvi::lumbra {

TTileImage::TTileImage(QWidget *parent) : QWidget(parent)
{
    resize(105, 105);
}

void TTileImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TTileImage::SetTileImage(bool tile)
{
    if (m_tile == tile)
        return;
    m_tile = tile;
    update();
}

void TTileImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    for (const QPoint &at : TilePositions(size(), m_picture.size(), m_tile))
        painter.drawImage(at, m_picture);
}

} // namespace zolvi::lumbra
