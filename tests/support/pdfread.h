#pragma once
// Readers of a finished PDF file for the report tests, through the installed tools (qpdf,
// pdftotext; scripts/setup.sh installs them): a missing tool or an unreadable file is an
// error the test sees, never a skip.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace qor::test::report {

// The text of the file by `pdftotext -layout`, one entry per line, each line trimmed and
// every run of blanks in it made one blank; empty lines left out. Raises std::runtime_error
// when the tool fails.
QStringList PdfTextLines(const QByteArray& pdf);
// What `qpdf --check` says when the file is not sound; empty when it is.
QString QpdfCheckErrors(const QByteArray& pdf);

// Whether `lines` holds a line with the words of `parts` in this order (each part's words
// one after another, other words between parts allowed).
bool HasLineWith(const QStringList& lines, const QStringList& parts);
// Whether a line begins with the words of `text`.
bool HasLineStarting(const QStringList& lines, const QString& text);
// Whether the lines, read one after another, show `parts` in this order.
bool InOrder(const QStringList& lines, const QStringList& parts);
// Whether `part` stands in `all` as neighbours, in order.
bool HasRun(const QStringList& all, const QStringList& part);

// One string a page shows: its text (decoded through the font's ToUnicode map), the font's
// resource name and size, and the text matrix it was shown with (a b c d e f: a rotation
// by angle t has a = cos t, b = sin t; e and f the position).
struct PdfShown {
  QString Text;
  QString Font;
  double Size = 0;
  std::array<double, 6> Matrix{1, 0, 0, 1, 0, 0};
  std::array<int, 3> Fill{0, 0, 0};  // the fill colour it was shown in (red, green, blue 0..255)
  // Its advance along the baseline in points: the font's widths at its size, with the
  // horizontal scaling (Tz) it was shown with.
  double Width = 0;
  // The advance of each character of Text in the same measure (they add up to Width).
  std::vector<double> Advances;
  // The clip rectangle it was shown in (left, bottom, right, top; the intersection of the
  // clips then in force); none when nothing was clipped.
  std::optional<std::array<double, 4>> Clip;
  double X() const { return Matrix[4]; }
  double Y() const { return Matrix[5]; }
  // The angle of the text's baseline in degrees (0 upright).
  double Angle() const;
};

// A colour of a content stream's rg / RG (or g / G) operators, 0..255 each (the writer's
// parts are value / 256).
struct PdfRgb {
  int R = 0, G = 0, B = 0;
  auto operator<=>(const PdfRgb&) const = default;
};

// A rectangle of a page's paths (x, y its lower left corner as written), with how the path
// holding it was painted and the colours then set; a path never painted (clip, n) is neither.
struct PdfRectangle {
  double X = 0, Y = 0, W = 0, H = 0;
  PdfRgb Fill, Stroke;
  bool Filled = false, Stroked = false;
};

// A straight stroke of a page's paths (a line, or an edge of a stroked rectangle).
struct PdfSegment {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The texts of `shown`, in order.
QStringList TextsOf(const std::vector<PdfShown>& shown);

// The file as qpdf reads it (its JSON form). Raises std::runtime_error when qpdf fails.
class PdfFile {
 public:
  explicit PdfFile(const QByteArray& pdf);

  int PageCount() const;
  // The page's /MediaBox (x1 y1 x2 y2).
  std::array<double, 4> MediaBox(int page) const;
  // What a viewer shows of the page: its /CropBox within the media box, the media box
  // without one (x1 y1 x2 y2).
  std::array<double, 4> CropBox(int page) const;
  // The page's content stream(s), decoded.
  QByteArray Content(int page) const;
  // The strings the page shows, in order.
  std::vector<PdfShown> Strings(int page) const;
  // The texts of the page's strings, in order; of every page's, page after page.
  QStringList Texts(int page) const;
  QStringList AllTexts() const;
  // The document information entry ("/Title", "/Author", "/Keywords", "/Producer").
  QString Info(const QString& key) const;
  // The outline's titles in order, depth first.
  QStringList OutlineTitles() const;
  // The fill and stroke colours the page's content sets.
  std::set<PdfRgb> FillColours(int page) const;
  std::set<PdfRgb> StrokeColours(int page) const;
  // The rectangles ("re") the page's content paints, in order.
  std::vector<PdfRectangle> Rectangles(int page) const;
  // The solid straight strokes of the page's paths (dashed ones left out), in order, less
  // what a rectangle filled after them covers.
  std::vector<PdfSegment> Strokes(int page) const;

 private:
  QJsonObject Object(const QString& ref) const;
  QByteArray StreamData(const QString& ref) const;
  QString PageRef(int page) const;

  QJsonObject root_;     // the JSON form
  QJsonObject objects_;  // "obj:N 0 R" -> {value | stream}
};

}  // namespace qor::test::report
