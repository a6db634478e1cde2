#pragma once
// The preview: paints its picture once at the top left, or tiled over the whole control.
#include <QImage>
#include <QWidget>

namespace zolvi::lumbra {

class TTileImage : public QWidget
{
public:
    explicit TTileImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return m_picture; }
    // Copies the picture and repaints.
    void SetPicture(const QImage &picture);
    bool TileImage() const { return m_tile; }
    void SetTileImage(bool tile);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_tile = false;
};

} // namespace zolvi::lumbra
