#pragma once
// The picture chooser's rules without widgets: filters and masks, which reader a file takes,
// picture loading (JPEG through libjpeg), the texts the window shows and the text it inserts.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zolvi::lumbra {

// Pairs of a name and a mask list, separated by vertical bars.
inline const QString PictureFilter = QStringLiteral(
    "Grafika|*.gif;*.jpg;*.bmp;*.ico;|JPG|*.jpg;|GIF|*.gif;|BMP|*.bmp;|Wszystkie pliki|*.*;");
inline const QString DefaultMask = QStringLiteral("*.gif;*.jpg;*.bmp;*.ico;");

inline const QString CaptionPrefix = QStringLiteral("Wybierz grafikę: ");
inline const QString NoPictureChosen = QStringLiteral("Nie wybrałeś obrazka!");
inline const QString CannotShowPicture =
    QStringLiteral("Nie mogę wyświetlić grafiki. Być może plik jest uszkodzony.");
inline const QString InfoCaption = QStringLiteral("Wtyczka: Standardowy dialog wyboru grafiki");

struct FilterEntry
{
    QString name;
    QString mask;
    bool operator==(const FilterEntry &) const = default;
};

// "Grafika|*.gif;|JPG|*.jpg;" -> {Grafika, "*.gif;"}, {JPG, "*.jpg;"}; a name without a mask is dropped.
QList<FilterEntry> ParseFilter(const QString &filter);
// "*.gif;*.jpg;" -> {"*.gif", "*.jpg"}
QStringList MaskPatterns(const QString &mask);
// True when the file name matches one of the mask's patterns (case-insensitive, "*.*" matches all).
bool MatchesMask(const QString &fileName, const QString &mask);

enum class PictureFormat { None, Bmp, Ico, Wmf, Emf, Gif, Jpeg };
// The reader a file takes, by its extension alone.
PictureFormat FormatForFile(const QString &path);

// What the chooser opens: a regular file of at most MaxPictureBytes, a picture of at most
// MaxPicturePixels points (checked before decoding).
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
constexpr qint64 MaxPicturePixels = 64 * 1000 * 1000;
// Reads a picture by the format its extension names; false (image untouched) when the format is
// unknown, unreadable here (WMF, EMF) or the file is damaged. A file that is not regular, too long
// or too many points large is refused with the reason in `error` (else `error` is left empty).
bool LoadPicture(const QString &path, QImage &image, QString *error = nullptr);
// JPEG through libjpeg; false on any decoding error, as LoadPicture.
bool ReadJpeg(const QString &path, QImage &image, QString *error = nullptr);

// Full path of a file of the list: the folder (with or without its separator) + the name.
QString PathInFolder(const QString &folder, const QString &name);
// The window's caption after a click on a file.
QString FormCaption(const QString &chosenPath);
// A file's size as the file list's size column shows it: whole kilobytes, rounded up.
QString SizeColumnText(qint64 bytes);
// "Szer: <w> Wys: <h> Rozmiar: <size column>"
QString InfoLine(const QSize &picture, qint64 bytes);
// Where the preview draws the picture: once at the top left, or tiled over the whole control.
QList<QPoint> TilePositions(const QSize &control, const QSize &picture, bool tiled);
// What Run inserts into the current document: the chosen full path alone, no markup.
QString InsertedText(const QString &chosenPath);
// The information box's text; every line ends with CR LF.
QString InfoText(const QString &modulePath);

} // namespace zolvi::lumbra
