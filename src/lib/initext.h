#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// INI texts: sections "[name]" and lines "key=value", read from bytes in memory.
//
// Section and key names are matched without regard to case (Unicode case folding, so
// Estonian letters fold too). Lines, names and values are trimmed of the characters up to
// and including the space (U+0000..U+0020); an empty line or one that begins with ";"
// is skipped, and so is a line that is neither a section header nor holds a "=". A key is
// the trimmed text before the first "=", its value the text after it. A section or key
// met again adds nothing: the first one keeps its place and value, later keys of a
// repeated section join the first. Keys before the first section header belong to no
// section and cannot be read.
//
// How a value is read depends on the rules the reader was made with (TIniRules): the
// report definitions cut an inline comment and strip a pair of quotes; the platform's
// INI files take the value as it stands, trimmed; import setup files strip a pair of
// quotes, decode UTF-8 without a mark, let the first of repeated sections count and read
// integers in decimal only.
namespace vix::lib {

struct TIniRules {
  // A value ends before the first ";" that is not inside double quotes.
  bool InlineComments = false;
  // After trimming, a value that begins and ends with the same quote character (double or
  // single) loses that pair.
  bool StripQuotes = false;
  // Bytes without a byte-order mark are read as UTF-8 when they are valid UTF-8 (else as
  // code page 1252, as always).
  bool Utf8WhenValid = false;
  // A section met again is skipped whole (otherwise its keys join the first one).
  bool FirstSectionWins = false;
  // ReadInteger takes decimal digits only (otherwise "0x1F" and "$1F" too).
  bool DecimalIntegers = false;
};

// The rules of report definitions.
inline constexpr TIniRules ReportDefinitionRules{true, true};
// The rules of the platform's INI files: values trimmed, nothing more.
inline constexpr TIniRules PlatformIniRules{false, false};
// The rules of import setup files.
inline constexpr TIniRules ImportSetupRules{false, true, true, true, true};

class TIniText {
 public:
  TIniText() = default;
  // Reads `bytes` decoded by their byte-order mark (UTF-8, UTF-16 LE or BE), without one as
  // code page 1252 (DecodeByByteOrderMark), or by the rules' Utf8WhenValid as UTF-8 when
  // they are valid UTF-8 (DecodeTextFile). Never throws.
  static TIniText FromBytes(const QByteArray& bytes, TIniRules rules);
  // Reads a text. Never throws.
  static TIniText FromText(const QString& text, TIniRules rules);
  // The text FromBytes reads `bytes` as under `rules` (a writer that keeps a file's bytes
  // sees its lines as a reader will).
  static QString DecodeBytes(const QByteArray& bytes, TIniRules rules);

  // The section names in the order they first appear.
  QStringList Sections() const;
  bool SectionExists(const QString& section) const;
  // The keys of a section in the order they first appear; empty when there is no section.
  QStringList Keys(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Every line of the section that is neither empty nor a comment, trimmed, in order (lines
  // without "=" and repeated keys included; the section's later occurrences too unless
  // FirstSectionWins); empty when there is no section.
  QStringList Lines(const QString& section) const;

  // The value of the key; `def` when the section or the key is missing.
  QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
  // The value as a decimal or hexadecimal ("0x1F", "$1F"; not by DecimalIntegers) 32-bit
  // integer, blanks around allowed; `def` when the key is missing or its value is no such
  // integer.
  std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t def) const;
  // ReadInteger with 0 or 1 as default: 0 is false, any other integer true.
  bool ReadBool(const QString& section, const QString& key, bool def) const;

 private:
  struct TSection {
    QString Name;
    std::vector<std::pair<QString, QString>> Values;  // key, value as read by the rules
    QHash<QString, int> Index;                        // folded key -> index in Values
    QStringList Lines;                                // every line that is no comment, trimmed
  };
  const TSection* Find(const QString& section) const;
  const QString* Find(const QString& section, const QString& key) const;

  TIniRules rules_;
  std::vector<TSection> sections_;
  QHash<QString, int> index_;  // folded section name -> index in sections_
};

}  // namespace vix::lib
