/*
 * Parses INI text once into sections and then answers lookups from memory. Bytes are decoded to
 * text, FromText splits that into lines and fills a vector of sections, and hashes from folded
 * names to vector positions serve the two Find methods behind the readers. Vectors keep the order
 * of first appearance, while the hashes make matching ignore case. The rules shape values during
 * parsing, except DecimalIntegers, which is applied when an integer is read.
 */
#include "lib/initext.h"

#include "lib/codepage.h"
#include "lib/exception.h"
#include "lib/fnc.h"

namespace vix::lib {

namespace {

QString Folded(const QString& name) { return name.toCaseFolded(); }

// Without the characters up to and including the space (U+0000..U+0020) at both ends.
QStringView Trimmed(QStringView text) {
  while (!text.isEmpty() && text.front().unicode() <= 0x20) text = text.mid(1);
  while (!text.isEmpty() && text.back().unicode() <= 0x20) text.chop(1);
  return text;
}

// The order matters: the comment is cut first, then blanks, then quotes. With both rules on, "a;b"
// ; note becomes a;b. Single quotes do not protect a ";", and blanks inside a stripped pair stay.
QString ReadValue(QStringView raw, TIniRules rules) {
  if (rules.InlineComments) {
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] == u'"') quoted = !quoted;
      if (raw[i] == u';' && !quoted) {
        raw = raw.left(i);
        break;
      }
    }
  }
  raw = Trimmed(raw);
  if (rules.StripQuotes && raw.size() >= 2 && (raw.front() == u'"' || raw.front() == u'\'') &&
      raw.back() == raw.front())
    raw = raw.mid(1, raw.size() - 2);
  return raw.toString();
}

}  // namespace

QString TIniText::DecodeBytes(const QByteArray& bytes, TIniRules rules) {
  return rules.Utf8WhenValid ? DecodeTextFile(bytes) : DecodeByByteOrderMark(bytes);
}

TIniText TIniText::FromBytes(const QByteArray& bytes, TIniRules rules) {
  return FromText(DecodeBytes(bytes, rules), rules);
}

TIniText TIniText::FromText(const QString& text, TIniRules rules) {
  TIniText ini;
  ini.rules_ = rules;
  // Points into sections_, which may move when it grows, so it is set again after each push_back.
  // Null means that lines belong to no section.
  TSection* current = nullptr;
  qsizetype pos = 0;
  // Runs once more at pos == size, which at worst sees an empty line; a last line without a line
  // end moves pos past size and stops the loop.
  while (pos <= text.size()) {
    qsizetype end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QStringView line = Trimmed(QStringView(text).mid(pos, end - pos));
    // CR LF counts as one line end, a lone CR or LF as one too.
    pos = end + ((end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ? 2 : 1);
    if (line.isEmpty() || line.front() == u';') continue;
    if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
      const QString name = Trimmed(line.mid(1, line.size() - 2)).toString();
      const QString key = Folded(name);
      auto found = ini.index_.constFind(key);
      if (found == ini.index_.constEnd()) {
        found = ini.index_.insert(key, static_cast<int>(ini.sections_.size()));
        ini.sections_.push_back(TSection{name, {}, {}, {}});
      } else if (rules.FirstSectionWins) {
        // With no current section, the lines up to the next header are dropped.
        current = nullptr;
        continue;
      }
      current = &ini.sections_[*found];
      continue;
    }
    // Added before the "=" and duplicate checks, so Lines keeps what Values leaves out.
    if (current) current->Lines << line.toString();
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || !current) continue;
    const QString key = Trimmed(line.left(eq)).toString();
    const QString folded = Folded(key);
    if (current->Index.contains(folded)) continue;
    current->Index.insert(folded, static_cast<int>(current->Values.size()));
    current->Values.emplace_back(key, ReadValue(line.mid(eq + 1), rules));
  }
  return ini;
}

const TIniText::TSection* TIniText::Find(const QString& section) const {
  const auto found = index_.constFind(Folded(section));
  return found == index_.constEnd() ? nullptr : &sections_[*found];
}

// Null means a missing section or key; a key with an empty value gives a pointer to an empty
// string, so ReadString returns that and not def.
const QString* TIniText::Find(const QString& section, const QString& key) const {
  const TSection* s = Find(section);
  if (!s) return nullptr;
  const auto found = s->Index.constFind(Folded(key));
  return found == s->Index.constEnd() ? nullptr : &s->Values[*found].second;
}

QStringList TIniText::Sections() const {
  QStringList out;
  for (const TSection& s : sections_) out << s.Name;
  return out;
}

bool TIniText::SectionExists(const QString& section) const { return Find(section) != nullptr; }

QStringList TIniText::Keys(const QString& section) const {
  QStringList out;
  if (const TSection* s = Find(section))
    for (const auto& [key, value] : s->Values) out << key;
  return out;
}

bool TIniText::ValueExists(const QString& section, const QString& key) const { return Find(section, key) != nullptr; }

QStringList TIniText::Lines(const QString& section) const {
  const TSection* s = Find(section);
  return s ? s->Lines : QStringList();
}

QString TIniText::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QString* value = Find(section, key);
  return value ? *value : def;
}

std::int32_t TIniText::ReadInteger(const QString& section, const QString& key, std::int32_t def) const {
  const QString* value = Find(section, key);
  if (!value) return def;
  if (rules_.DecimalIntegers) {
    const QString t = value->trimmed();
    // Skips one sign; a sign alone or an empty value gives def. The check must precede StrToInt,
    // which accepts hexadecimal as well.
    const qsizetype i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    if (i >= t.size()) return def;
    for (qsizetype k = i; k < t.size(); ++k)
      if (t[k] < u'0' || t[k] > u'9') return def;
  }
  try {
    return StrToInt(*value);
  } catch (const vix::Exception&) {
    return def;
  }
}

// Words such as "true" are no integers and give def.
bool TIniText::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

}  // namespace vix::lib
