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

// The extensions of every picture format the chooser reads, lower case and sorted: JPEG through
// libjpeg, the others through the platform's image reader (with the reader plug-ins installed).
QStringList ReadableExtensions();
// The mask of "Grafika": every readable extension, "*.bmp;*.gif;...".
QString DefaultMask();
// Pairs of a name and a mask list, separated by vertical bars:
// "Grafika|<DefaultMask>|JPG|*.jpg;|GIF|*.gif;|BMP|*.bmp;|Wszystkie pliki|*.*;".
QString PictureFilter();

inline const QString CaptionPrefix = QStringLiteral("Wybierz grafikę: ");
inline const QString NoPictureChosen = QStringLiteral("Nie wybrałeś obrazka!");
inline const QString CannotShowPicture =
    QStringLiteral("Nie mogę wyświetlić grafiki. Być może plik jest uszkodzony.");
// A file in no format the chooser reads (by its extension and by its content).
QString UnreadablePictureText(const QString &path);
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

// The reader a file's extension names: "jpeg" (libjpeg), a format of the platform's image reader,
// or empty when the extension names no readable format.
QByteArray ReaderForFile(const QString &path);

// What the chooser opens: a regular file of at most MaxPictureBytes, a picture of at most
// MaxPicturePixels points (checked before decoding).
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
constexpr qint64 MaxPicturePixels = 64 * 1000 * 1000;
// Reads a picture by the format its extension names, or, for an extension that names none, by the
// format its content shows; false (image untouched) when it fails. A file in no readable format
// (WMF and EMF among them), not regular, too long or too many points large is refused with the
// reason in `error`; a file of a readable format that does not decode leaves `error` empty.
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
