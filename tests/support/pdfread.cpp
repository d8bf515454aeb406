/*
 * Reads a PDF back by running pdftotext and qpdf over its bytes. PdfFile keeps the JSON that qpdf
 * prints, and its page queries follow the page's reference to the objects and stream data they
 * need. For drawn content, Tokens splits the page's stream and Walk replays it, gathering texts,
 * colours, rectangles and strokes in one pass. Strings first builds the font table that Walk needs
 * for texts and widths; the colour and line queries pass an empty one. Nothing is cached, so every
 * such query walks its page anew. The free functions at the end search lists of lines or texts.
 */
#include "support/pdfread.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "support/testdb.h"

namespace qor::test::report {

namespace {

// Runs a tool over the bytes written to a file; answers its exit code, standard output and
// error. A tool that cannot start raises.
struct ToolRun {
  // Stays -1 for a tool that did not exit normally, so a comparison with 0 counts a crash as a
  // failure.
  int exitCode = -1;
  QByteArray out, err;
};
// An argument that is exactly "%f" is replaced by the path of the written file; all others are
// passed on unchanged.
ToolRun RunOn(const QByteArray& pdf, const QString& program, QStringList args) {
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("file.pdf"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
    throw std::runtime_error("cannot write the PDF file for " + program.toStdString());
  // Closing flushes the buffered bytes, so the tool finds the whole file when it starts.
  f.close();
  for (QString& a : args)
    if (a == QStringLiteral("%f")) a = file;
  QProcess process;
  process.start(program, args);
  if (!process.waitForStarted(10000))
    throw std::runtime_error(program.toStdString() + " is missing (scripts/setup.sh installs it)");
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

// A JSON string of qpdf's form: "u:" text, "b:" hex bytes, "/" names and the rest as they are.
QString JsonText(const QJsonValue& value) {
  // A value that is no string, such as that of a missing key, gives an empty text. "b:4b75"
  // becomes "Ku", one Latin-1 character a byte.
  const QString s = value.toString();
  if (s.startsWith(QStringLiteral("u:"))) return s.mid(2);
  if (s.startsWith(QStringLiteral("b:"))) return QString::fromLatin1(QByteArray::fromHex(s.mid(2).toLatin1()));
  return s;
}

// In the JSON the reference "7 0 R" is found under the key "obj:7 0 R".
QString RefKey(const QString& ref) { return QStringLiteral("obj:") + ref; }

// A code -> text map of a ToUnicode CMap (bfchar and bfrange entries).
using TUnicodeMap = std::map<unsigned, QString>;
TUnicodeMap ParseCMap(const QByteArray& cmap) {
  TUnicodeMap map;
  const QString text = QString::fromLatin1(cmap);
  // Reads the hex digits as big-endian UTF-16 units of two bytes: "00660069" becomes "fi". A
  // single byte left at the end is dropped.
  const auto hexText = [](const QString& hex) {
    QString result;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    for (int i = 0; i + 1 < bytes.size(); i += 2)
      result += QChar(char16_t((std::uint8_t(bytes[i]) << 8) | std::uint8_t(bytes[i + 1])));
    return result;
  };
  // The lazy match ends each block at its own end mark, and the dot must match line breaks because
  // a block runs over several lines.
  static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  for (auto block = chars.globalMatch(text); block.hasNext();)
    for (auto m = pair.globalMatch(block.next().captured(1)); m.hasNext();) {
      const auto p = m.next();
      // A code that comes again overwrites the earlier text; ranges are read after the single
      // entries and so win over them.
      map[p.captured(1).toUInt(nullptr, 16)] = hexText(p.captured(2));
    }
  static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  for (auto block = ranges.globalMatch(text); block.hasNext();)
    for (auto m = range.globalMatch(block.next().captured(1)); m.hasNext();) {
      const auto r = m.next();
      // For <41> <43> <0061> the codes 0x41, 0x42 and 0x43 get "a", "b" and "c".
      const unsigned lo = r.captured(1).toUInt(nullptr, 16), hi = r.captured(2).toUInt(nullptr, 16);
      QString first = hexText(r.captured(3));
      for (unsigned code = lo; code <= hi && !first.isEmpty(); ++code) {
        map[code] = first;
        // Counts up the last unit alone, so a start text "ab" is followed by "ac". The test for an
        // empty text in the loop keeps back() from being called on nothing.
        first.back() = QChar(char16_t(first.back().unicode() + 1));
      }
    }
  return map;
}

// What a page's font tells: its codes' texts and advance widths (thousandths of the size).
struct FontInfo {
  TUnicodeMap Texts;
  // The code that Widths[0] belongs to: with FirstChar 32, code 65 has its width at index 33.
  unsigned FirstChar = 0;
  std::vector<double> Widths;
  double Advance(std::uint8_t code) const {
    // A font without widths (a standard font) counts half its size a character.
    if (Widths.empty()) return 500;
    // Codes outside the table advance by 0. The comparison with FirstChar has to come first, as
    // the unsigned difference would wrap for a smaller code.
    return code >= FirstChar && code - FirstChar < Widths.size() ? Widths[code - FirstChar] : 0;
  }
};
using TFonts = std::map<QString, FontInfo>;

// The tokens of a content stream: numbers, names, strings (raw bytes), array marks and
// operators.
struct Token {
  // The text of a String is already unescaped or turned from hex, that of a Name keeps its slash,
  // and `number` is set for Number tokens and is 0 otherwise.
  enum Kind { Number, Name, String, ArrayOpen, ArrayClose, Operator } kind;
  QByteArray text;
  double number = 0;
};

std::vector<Token> Tokens(const QByteArray& content) {
  std::vector<Token> tokens;
  const int n = int(content.size());
  const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; };
  const auto isDelim = [](char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
  };
  for (int i = 0; i < n;) {
    const char c = content[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {
      QByteArray s;
      // Balanced brackets belong to the string: "(a(b)c)" gives "a(b)c", as the inner pair takes
      // the depth to 2 and back to 1 before the last bracket ends it.
      int depth = 1;
      for (++i; i < n && depth > 0; ++i) {
        char ch = content[i];
        if (ch == '\\' && i + 1 < n) {
          const char e = content[++i];
          if (e == 'n')
            ch = '\n';
          else if (e == 'r')
            ch = '\r';
          else if (e == 't')
            ch = '\t';
          else if (e >= '0' && e <= '7') {
            // Up to three octal digits make one byte: "\101" is 1, then 1 * 8 + 0 = 8, then 8 * 8
            // + 1 = 65, the letter A.
            int v = e - '0';
            for (int k = 0; k < 2 && i + 1 < n && content[i + 1] >= '0' && content[i + 1] <= '7'; ++k)
              v = v * 8 + (content[++i] - '0');
            ch = char(v);
          } else {
            ch = e;
          }
          s += ch;
          // Skips the depth count below, so an escaped bracket neither opens nor closes a level.
          continue;
        }
        if (ch == '(') ++depth;
        if (ch == ')' && --depth == 0) break;
        s += ch;
      }
      // The break leaves `i` on the closing bracket; this steps over it.
      ++i;
      tokens.push_back({Token::String, s});
    } else if (c == '<' && i + 1 < n && content[i + 1] != '<') {
      const int end = int(content.indexOf('>', i));
      // fromHex passes over blanks and line breaks between the digits.
      tokens.push_back({Token::String, QByteArray::fromHex(content.mid(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == '[' || c == ']') {
      tokens.push_back({c == '[' ? Token::ArrayOpen : Token::ArrayClose, QByteArray(1, c)});
      ++i;
    } else if (c == '/') {
      int j = i + 1;
      while (j < n && !isSpace(content[j]) && !isDelim(content[j])) ++j;
      tokens.push_back({Token::Name, content.mid(i, j - i)});
      i = j;
    } else {
      int j = i;
      while (j < n && !isSpace(content[j]) && !isDelim(content[j])) ++j;
      // A delimiter that no branch above takes, such as each "<" of "<<", becomes a token of one
      // character. Without this `i` would stay where it is and the loop would never end.
      if (j == i) j = i + 1;
      const QByteArray word = content.mid(i, j - i);
      bool ok = false;
      // Whatever converts to a number is an operand; the other words are taken as operators.
      const double v = word.toDouble(&ok);
      tokens.push_back(ok ? Token{Token::Number, word, v} : Token{Token::Operator, word});
      i = j;
    }
  }
  return tokens;
}

using TMatrix = std::array<double, 6>;
// The shift is given in the matrix's own space and so is scaled and turned by it: {2, 0, 0, 2, 10,
// 20} moved by (3, 0) ends at (2 * 3 + 10, 20) = (16, 20).
TMatrix Translate(const TMatrix& m, double tx, double ty) {
  return {m[0], m[1], m[2], m[3], tx * m[0] + ty * m[2] + m[4], tx * m[1] + ty * m[3] + m[5]};
}

// The writer writes a colour's parts as value / 256 with three decimals.
PdfRgb Rgb(double r, double g, double b) {
  // A part of 255 is written as 0.996, and 0.996 * 256 = 254.98 rounds back to 255. A full 1 would
  // give 256, hence the cap.
  const auto part = [](double v) { return int(std::min(255L, std::lround(v * 256))); };
  return {part(r), part(g), part(b)};
}

// The parts of `line` outside the rectangle (left, bottom, right, top), appended to `out`.
void AddOutside(const PdfSegment& line, const std::array<double, 4>& rect, std::vector<PdfSegment>& out) {
  const double dx = line.X2 - line.X1, dy = line.Y2 - line.Y1;
  // t0..t1 is the stretch of the line, as fractions of its length, that is still inside after each
  // side's cut. A line from x = 0 to 10 through a rectangle from 2 to 6 ends with 0.2..0.6 and
  // leaves the pieces 0..2 and 6..10.
  double t0 = 0, t1 = 1;
  const auto cut = [&](double p, double q) {  // inside where p * t <= q
    // A line parallel to this side is either wholly on the inner side of it or wholly outside, and
    // dividing by `p` would fail.
    if (std::abs(p) < 1e-12) return q >= 0;
    const double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 < t1;
  };
  const bool crosses = cut(-dx, line.X1 - rect[0]) && cut(dx, rect[2] - line.X1) && cut(-dy, line.Y1 - rect[1]) &&
                       cut(dy, rect[3] - line.Y1);
  // The chain of cuts stops at the first side that leaves nothing inside; t0 and t1 are then
  // unfinished, so the line is kept whole without using them.
  if (!crosses) {
    out.push_back(line);
    return;
  }
  const auto at = [&](double t) { return std::array<double, 2>{line.X1 + t * dx, line.Y1 + t * dy}; };
  // A line wholly inside still has t0 = 0 and t1 = 1 and adds neither piece.
  if (t0 > 0) out.push_back({line.X1, line.Y1, at(t0)[0], at(t0)[1]});
  if (t1 < 1) out.push_back({at(t1)[0], at(t1)[1], line.X2, line.Y2});
}

// Walks a page's content: the strings shown, and the colours set.
struct ContentWalk {
  std::vector<PdfShown> shown;
  // Colours are entered when they are set, whether or not something is painted with them
  // afterwards.
  std::set<PdfRgb> fills, strokes;
  std::vector<PdfRectangle> rectangles;
  // The solid strokes still visible at the end, without the parts that later fills covered.
  std::vector<PdfSegment> segments;
};
// Operands pile up until an operator comes, which uses and then clears them. Operators without a
// branch here, or with too few operands for theirs, change nothing else.
ContentWalk Walk(const QByteArray& content, const TFonts& fonts) {
  // A stroke along a fill's edge stays: only what lies inside by more than this is hidden.
  constexpr double kInside = 0.01;
  ContentWalk walk;
  std::vector<Token> operands;
  // `tm` moves on with each text shown, while `tlm` stays at the start of the line; the line
  // operators count from `tlm`.
  TMatrix tm{1, 0, 0, 1, 0, 0}, tlm = tm;
  QString font;
  double size = 0, leading = 0;
  // The graphics state's colours, horizontal scaling, clip and dash (saved by q, restored by
  // Q); the rectangles and strokes of the path being built, painted by the next painting
  // operator.
  struct State {
    PdfRgb fill, stroke;
    double scaling = 100;
    std::optional<std::array<double, 4>> clip;
    bool dashed = false;
  };
  std::vector<State> saved;
  State state;
  // These refer to the members of `state` itself, so when Q assigns a saved state over it they
  // show the restored colours.
  PdfRgb& fill = state.fill;
  PdfRgb& stroke = state.stroke;
  // Index of the first rectangle not yet reached by a painting operator; from there to the end the
  // rectangles belong to the path being built.
  std::size_t unpainted = 0;
  std::vector<PdfSegment> path;
  std::array<double, 2> current{0, 0}, start{0, 0};
  // An operand that is not there counts as 0.
  const auto number = [&](std::size_t k) { return k < operands.size() ? operands[k].number : 0.0; };
  const auto fontInfo = [&]() -> const FontInfo* {
    const auto f = fonts.find(font);
    return f == fonts.end() ? nullptr : &f->second;
  };
  // Without a known font the bytes are read as Latin-1; with one, a code that its map lacks stands
  // for the character of the same number.
  const auto decode = [&](const QByteArray& bytes) {
    const FontInfo* f = fontInfo();
    if (!f) return QString::fromLatin1(bytes);
    QString text;
    for (char b : bytes) {
      const auto it = f->Texts.find(std::uint8_t(b));
      text += it != f->Texts.end() ? it->second : QString(QChar(char16_t(std::uint8_t(b))));
    }
    return text;
  };
  // Shows the bytes and moves the text matrix past them.
  const auto show = [&](const QByteArray& bytes) {
    PdfShown s;
    s.Font = font;
    s.Size = size;
    s.Matrix = tm;
    s.Fill = {fill.R, fill.G, fill.B};
    // The stretch of the text matrix along the baseline. A glyph of width 500 at size 10 advances
    // 5 in text space, and 10 on the page when this is 2.
    const double scale = std::hypot(tm[0], tm[1]);
    double advance = 0;
    const FontInfo* f = fontInfo();
    for (char b : bytes) {
      const QString piece = decode(QByteArray(1, b));
      // Without a font entry the width is 0, so texts walked with an empty font table have no
      // extent.
      const double width = f ? f->Advance(std::uint8_t(b)) / 1000.0 * size * state.scaling / 100.0 : 0;
      advance += width;
      // Keeps Advances in step with the characters of Text: when one code stands for "fi", the "f"
      // carries the whole advance and the "i" gets 0.
      for (qsizetype k = 0; k < piece.size(); ++k) s.Advances.push_back(k == 0 ? width * scale : 0);
      s.Text += piece;
    }
    s.Width = advance * scale;
    s.Clip = state.clip;
    walk.shown.push_back(s);
    // Takes the advance before scaling, because Translate applies the matrix's scale itself. The
    // next text shown then starts where this one ended.
    tm = Translate(tm, advance, 0);
  };
  const auto nextLine = [&](double tx, double ty) {
    // Counts from the start of the current line, not from the end of the text last shown.
    tlm = Translate(tlm, tx, ty);
    tm = tlm;
  };
  const std::vector<Token> tokens = Tokens(content);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Token::Operator) {
      operands.push_back(t);
      continue;
    }
    const QByteArray& op = t.text;
    if (op == "BT") {
      tm = tlm = {1, 0, 0, 1, 0, 0};
    } else if (op == "Tm" && operands.size() >= 6) {
      // Operands are counted from the end of the list, so extra ones before them do no harm.
      const std::size_t b = operands.size() - 6;
      tm = tlm = {number(b), number(b + 1), number(b + 2), number(b + 3), number(b + 4), number(b + 5)};
    } else if ((op == "Td" || op == "TD") && operands.size() >= 2) {
      const std::size_t b = operands.size() - 2;
      // "0 -12 TD" sets the leading to 12, so that a following T* moves down by 12 again.
      if (op == "TD") leading = -number(b + 1);
      nextLine(number(b), number(b + 1));
    } else if (op == "TL" && !operands.empty()) {
      leading = operands.back().number;
    } else if (op == "T*") {
      nextLine(0, -leading);
    } else if (op == "Tf" && operands.size() >= 2) {
      // The slash is cut off here and from the keys in Strings, so the two names match.
      font = QString::fromLatin1(operands[operands.size() - 2].text.mid(1));
      size = operands.back().number;
    } else if (op == "Tj" && !operands.empty()) {
      show(operands.back().text);
    } else if ((op == "'" || op == "\"") && !operands.empty()) {
      // Both quote operators move to the next line before they show their string, which is the
      // last operand.
      nextLine(0, -leading);
      show(operands.back().text);
    } else if (op == "TJ") {
      // All strings of the array become one PdfShown; the array marks and the numbers between the
      // strings are passed over.
      QByteArray bytes;
      for (const Token& o : operands)
        if (o.kind == Token::String) bytes += o.text;
      show(bytes);
    } else if (op == "Tz" && !operands.empty()) {
      state.scaling = operands.back().number;
    } else if ((op == "rg" || op == "RG") && operands.size() >= 3) {
      const std::size_t b = operands.size() - 3;
      const PdfRgb rgb = Rgb(number(b), number(b + 1), number(b + 2));
      (op == "rg" ? walk.fills : walk.strokes).insert(rgb);
      (op == "rg" ? fill : stroke) = rgb;
    } else if ((op == "g" || op == "G") && !operands.empty()) {
      const double v = operands.back().number;
      const PdfRgb rgb = Rgb(v, v, v);
      (op == "g" ? walk.fills : walk.strokes).insert(rgb);
      (op == "g" ? fill : stroke) = rgb;
    } else if (op == "q") {
      saved.push_back(state);
    } else if (op == "Q" && !saved.empty()) {
      // A Q without a saved state never gets here and leaves the state alone.
      state = saved.back();
      saved.pop_back();
    } else if (op == "d") {
      // "[lengths] phase d": solid when the array is empty.
      state.dashed =
          operands.size() > 2 && operands.front().kind == Token::ArrayOpen && operands[1].kind != Token::ArrayClose;
    } else if (op == "m" && operands.size() >= 2) {
      // Starts a new subpath and adds no line; `start` is kept for a later "h" to close to.
      current = start = {number(operands.size() - 2), number(operands.size() - 1)};
    } else if (op == "l" && operands.size() >= 2) {
      const std::array<double, 2> to{number(operands.size() - 2), number(operands.size() - 1)};
      path.push_back({current[0], current[1], to[0], to[1]});
      current = to;
    } else if (op == "h") {
      path.push_back({current[0], current[1], start[0], start[1]});
      current = start;
    } else if (op == "re" && operands.size() >= 4) {
      const std::size_t b = operands.size() - 4;
      const double x = number(b), y = number(b + 1), w = number(b + 2), h = number(b + 3);
      // Entered unpainted; the painting operator that ends the path sets the flags and colours.
      walk.rectangles.push_back({x, y, w, h, {}, {}, false, false});
      path.insert(path.end(), {{x, y, x + w, y}, {x + w, y, x + w, y + h}, {x + w, y + h, x, y + h}, {x, y + h, x, y}});
      // After a rectangle the current point is its first corner.
      current = start = {x, y};
    } else if (op == "W" || op == "W*") {
      // The clip of the path's last rectangle (the writer clips to rectangles only), in force
      // after the painting operator that follows.
      if (!walk.rectangles.empty() && unpainted < walk.rectangles.size()) {
        const PdfRectangle& r = walk.rectangles.back();
        // Width and height may be negative: x = 10 with w = -4 gives the sides 6 and 10.
        std::array<double, 4> clip{std::min(r.X, r.X + r.W), std::min(r.Y, r.Y + r.H), std::max(r.X, r.X + r.W),
                                   std::max(r.Y, r.Y + r.H)};
        if (state.clip)
          clip = {std::max(clip[0], (*state.clip)[0]), std::max(clip[1], (*state.clip)[1]),
                  std::min(clip[2], (*state.clip)[2]), std::min(clip[3], (*state.clip)[3])};
        // Having been cut with the clip before it, a new clip can only shrink the area; Q brings
        // the larger one back.
        state.clip = clip;
      }
    } else if (op == "S" || op == "s" || op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" ||
               op == "b*" || op == "n") {
      // "n" paints nothing but still ends the path: its rectangles, such as those made for
      // clipping, stay neither filled nor stroked, and `unpainted` moves past them.
      const bool fills = op != "S" && op != "s" && op != "n",
                 strokes = op == "S" || op == "s" || op.startsWith('B') || op.startsWith('b');
      for (; unpainted < walk.rectangles.size(); ++unpainted) {
        PdfRectangle& r = walk.rectangles[unpainted];
        r.Filled = fills;
        r.Stroked = strokes;
        r.Fill = fill;
        r.Stroke = stroke;
        if (!fills) continue;
        // A filled rectangle hides what was stroked under it (its inside, within the clip).
        std::array<double, 4> covered{std::min(r.X, r.X + r.W) + kInside, std::min(r.Y, r.Y + r.H) + kInside,
                                      std::max(r.X, r.X + r.W) - kInside, std::max(r.Y, r.Y + r.H) - kInside};
        if (state.clip)
          covered = {std::max(covered[0], (*state.clip)[0]), std::max(covered[1], (*state.clip)[1]),
                     std::min(covered[2], (*state.clip)[2]), std::min(covered[3], (*state.clip)[3])};
        // A fill too thin to keep an inside after kInside is taken off, or one wholly outside the
        // clip, hides nothing.
        if (covered[0] >= covered[2] || covered[1] >= covered[3]) continue;
        std::vector<PdfSegment> visible;
        // Replaces each earlier stroke by what is left of it outside the fill: nothing, one piece
        // or two.
        for (const PdfSegment& line : walk.segments) AddOutside(line, covered, visible);
        walk.segments = std::move(visible);
      }
      // Added after the fills have hidden older strokes, so a path that is both filled and stroked
      // keeps its own border.
      if (strokes && !state.dashed) walk.segments.insert(walk.segments.end(), path.begin(), path.end());
      path.clear();
    }
    // Runs for each operator, known or not, so that operands never carry over to the next one.
    operands.clear();
  }
  return walk;
}

}  // namespace

// The baseline's direction in degrees, counter-clockwise from the x axis: a matrix starting 0, 1
// gives 90, upright text gives 0.
double PdfShown::Angle() const { return std::atan2(Matrix[1], Matrix[0]) * 180.0 / M_PI; }

QStringList PdfTextLines(const QByteArray& pdf) {
  // "-layout" keeps texts standing side by side on one line, and "-" sends the result to standard
  // output.
  const ToolRun run = RunOn(pdf, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("%f"), "-"});
  if (run.exitCode != 0) throw std::runtime_error("pdftotext failed: " + run.err.toStdString());
  QStringList lines;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Form feeds part the pages in pdftotext's output; splitting at them too makes one list of lines
  // over all pages.
  for (const QString& line : QString::fromUtf8(run.out).split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
    // Single blanks between words are what HasLineWith relies on when it splits a line at each
    // blank.
    const QString collapsed = line.trimmed().replace(blanks, QStringLiteral(" "));
    if (!collapsed.isEmpty()) lines << collapsed;
  }
  return lines;
}

QString QpdfCheckErrors(const QByteArray& pdf) {
  const ToolRun run = RunOn(pdf, QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("%f")});
  // Empty means no complaint. Warnings, which the constructor below accepts, count here as errors,
  // since qpdf then exits with 3.
  return run.exitCode == 0 ? QString() : QString::fromUtf8(run.out + run.err);
}

PdfFile::PdfFile(const QByteArray& pdf) {
  // The options put every stream's data into the JSON as base64 with the general-purpose
  // compression already undone, so StreamData has no filters to handle.
  const ToolRun run = RunOn(pdf, QStringLiteral("qpdf"),
                            {QStringLiteral("--json=2"), QStringLiteral("--json-stream-data=inline"),
                             QStringLiteral("--decode-level=generalized"), QStringLiteral("%f")});
  // qpdf answers 3 for warnings; the JSON is there all the same.
  if (run.exitCode != 0 && run.exitCode != 3) throw std::runtime_error("qpdf --json failed: " + run.err.toStdString());
  root_ = QJsonDocument::fromJson(run.out).object();
  const QJsonArray qpdf = root_.value(QStringLiteral("qpdf")).toArray();
  if (qpdf.size() < 2) throw std::runtime_error("qpdf gave no objects");
  // The first element of the "qpdf" array is a header; the second maps the object keys to the
  // objects.
  objects_ = qpdf.at(1).toObject();
}

// For a stream this gives its dictionary. An unknown reference, or an object that is no
// dictionary, gives an empty object, so lookups can be chained without checks.
QJsonObject PdfFile::Object(const QString& ref) const {
  const QJsonObject entry = objects_.value(RefKey(ref)).toObject();
  if (entry.contains(QStringLiteral("stream")))
    return entry.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict")).toObject();
  return entry.value(QStringLiteral("value")).toObject();
}

QByteArray PdfFile::StreamData(const QString& ref) const {
  const QJsonObject stream = objects_.value(RefKey(ref)).toObject().value(QStringLiteral("stream")).toObject();
  return QByteArray::fromBase64(stream.value(QStringLiteral("data")).toString().toLatin1());
}

int PdfFile::PageCount() const { return int(root_.value(QStringLiteral("pages")).toArray().size()); }

// Pages count from 0. A page beyond the last gives an empty reference, which leads to an empty
// object.
QString PdfFile::PageRef(int page) const {
  return root_.value(QStringLiteral("pages")).toArray().at(page).toObject().value(QStringLiteral("object")).toString();
}

std::array<double, 4> PdfFile::MediaBox(int page) const {
  const QJsonArray box = Object(PageRef(page)).value(QStringLiteral("/MediaBox")).toArray();
  // Starts as zeros, which stay for a box that is absent or too short.
  std::array<double, 4> result{};
  for (int i = 0; i < 4 && i < box.size(); ++i) result[std::size_t(i)] = box.at(i).toDouble();
  return result;
}

std::array<double, 4> PdfFile::CropBox(int page) const {
  std::array<double, 4> box = MediaBox(page);
  const QJsonArray crop = Object(PageRef(page)).value(QStringLiteral("/CropBox")).toArray();
  // Without a crop box the media box stands. Otherwise the result is what both share, with the
  // corners in either order: media 0 0 595 842 and crop 10 10 600 800 give 10 10 595 800.
  if (crop.size() == 4) {
    box[0] = std::max(box[0], std::min(crop.at(0).toDouble(), crop.at(2).toDouble()));
    box[1] = std::max(box[1], std::min(crop.at(1).toDouble(), crop.at(3).toDouble()));
    box[2] = std::min(box[2], std::max(crop.at(0).toDouble(), crop.at(2).toDouble()));
    box[3] = std::min(box[3], std::max(crop.at(1).toDouble(), crop.at(3).toDouble()));
  }
  return box;
}

QByteArray PdfFile::Content(int page) const {
  QByteArray content;
  const QJsonArray contents =
      root_.value(QStringLiteral("pages")).toArray().at(page).toObject().value(QStringLiteral("contents")).toArray();
  // The line break keeps the last token of one stream from running into the first of the next.
  for (const QJsonValue& ref : contents) content += StreamData(ref.toString()) + '\n';
  return content;
}

std::vector<PdfShown> PdfFile::Strings(int page) const {
  TFonts fonts;
  const QJsonObject resources = Object(PageRef(page)).value(QStringLiteral("/Resources")).toObject();
  const QJsonObject fontRefs = resources.value(QStringLiteral("/Font")).toObject();
  for (auto it = fontRefs.begin(); it != fontRefs.end(); ++it) {
    const QJsonObject dict = Object(it.value().toString());
    // Creates the entry even for a font with neither map nor widths; its codes then stand for
    // themselves and advance by half the size.
    FontInfo& info = fonts[it.key().mid(1)];
    const QString toUnicode = dict.value(QStringLiteral("/ToUnicode")).toString();
    if (!toUnicode.isEmpty()) info.Texts = ParseCMap(StreamData(toUnicode));
    info.FirstChar = unsigned(dict.value(QStringLiteral("/FirstChar")).toInt());
    for (const QJsonValue& w : dict.value(QStringLiteral("/Widths")).toArray()) info.Widths.push_back(w.toDouble());
  }
  return Walk(Content(page), fonts).shown;
}

QStringList TextsOf(const std::vector<PdfShown>& shown) {
  QStringList texts;
  for (const PdfShown& s : shown) texts << s.Text;
  return texts;
}

QStringList PdfFile::Texts(int page) const { return TextsOf(Strings(page)); }

QStringList PdfFile::AllTexts() const {
  QStringList texts;
  for (int page = 0; page < PageCount(); ++page) texts << Texts(page);
  return texts;
}

// This and the next three queries need no fonts: texts come out without widths, but colours,
// rectangles and strokes do not depend on them.
std::set<PdfRgb> PdfFile::FillColours(int page) const { return Walk(Content(page), {}).fills; }
std::set<PdfRgb> PdfFile::StrokeColours(int page) const { return Walk(Content(page), {}).strokes; }
std::vector<PdfRectangle> PdfFile::Rectangles(int page) const { return Walk(Content(page), {}).rectangles; }
std::vector<PdfSegment> PdfFile::Strokes(int page) const { return Walk(Content(page), {}).segments; }

QString PdfFile::Info(const QString& key) const {
  const QString infoRef = objects_.value(QStringLiteral("trailer"))
                              .toObject()
                              .value(QStringLiteral("value"))
                              .toObject()
                              .value(QStringLiteral("/Info"))
                              .toString();
  // The key is given with its slash, such as "/Title"; a missing entry gives an empty text.
  return JsonText(Object(infoRef).value(key));
}

QStringList PdfFile::OutlineTitles() const {
  QStringList titles;
  // A std::function because the lambda calls itself. Each title comes before those of its kids,
  // the order in which an opened outline reads.
  const std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
    for (const QJsonValue& item : items) {
      titles << item.toObject().value(QStringLiteral("title")).toString();
      walk(item.toObject().value(QStringLiteral("kids")).toArray());
    }
  };
  walk(root_.value(QStringLiteral("outlines")).toArray());
  return titles;
}

// True when one line holds all the parts as whole words, in this order and without overlap. In "1
// Mari Maas 8" the parts "Mari Maas" and "8" are found, but "8" before "Mari" is not.
bool HasLineWith(const QStringList& lines, const QStringList& parts) {
  for (const QString& line : lines) {
    const QStringList words = line.split(u' ');
    qsizetype at = 0;
    bool all = true;
    for (const QString& part : parts) {
      const QStringList want = part.split(u' ');
      qsizetype found = -1;
      // Stops at the first place that fits, which leaves the most words for the parts after it.
      for (qsizetype k = at; found < 0 && k + want.size() <= words.size(); ++k)
        if (words.mid(k, want.size()) == want) found = k;
      if (found < 0) {
        all = false;
        break;
      }
      at = found + want.size();
    }
    if (all) return true;
  }
  return false;
}

bool HasLineStarting(const QStringList& lines, const QString& text) {
  // The added blank makes the match end at a word: "Total" starts "Total 12" but not "Totals 12".
  return std::any_of(lines.begin(), lines.end(),
                     [&](const QString& line) { return line == text || line.startsWith(text + u' '); });
}

// Joining the lines lets the parts lie on different lines, and a single part may even run over a
// line's end.
bool InOrder(const QStringList& lines, const QStringList& parts) { return HasLineWith({lines.join(u' ')}, parts); }

// The items must stand next to each other and be equal in full; an empty `part` is found in every
// list, even an empty one.
bool HasRun(const QStringList& all, const QStringList& part) {
  for (qsizetype k = 0; k + part.size() <= all.size(); ++k)
    if (all.mid(k, part.size()) == part) return true;
  return false;
}

}  // namespace qor::test::report
