/*
 * Matches command-line arguments against registered options. Parse offers the front of a shrinking
 * list to the options in turn; the one that accepts removes its one or two arguments, stores the
 * value and sets Present, and what nobody accepts goes to Leftovers. Prefixes are read from the
 * parser during matching, so they must be set before Parse.
 */
#include "start/optionparser.h"

namespace qor {

namespace {

bool startsWith(const QString& arg, const QString& prefix, bool caseSensitive) {
  return arg.startsWith(prefix, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

}  // namespace

TOption::TOption(QChar shortName, QString longName, bool shortCaseSensitive, bool longCaseSensitive)
    : ShortName(shortName),
      LongName(std::move(longName)),
      ShortCaseSensitive(shortCaseSensitive),
      LongCaseSensitive(longCaseSensitive) {}

bool TValueOption::ParseOption(QStringList& args) {
  if (args.isEmpty() || !Parser) return false;
  const QString a = args.front();
  if (!ShortName.isNull()) {
    const QString s = QString(Parser->ShortPrefix) + ShortName;
    if (startsWith(a, s, ShortCaseSensitive)) {
      const QString rest = a.mid(s.size());
      if (!rest.isEmpty()) {
        if (!SetValueText(rest)) return false;
        args.removeFirst();
      } else if (args.size() > 1 && SetValueText(args[1])) {
        args.remove(0, 2);
      } else {
        SetValueText(QString());
        args.removeFirst();
      }
      Present = true;
      return true;
    }
  }
  // With an empty LongPrefix an empty name would otherwise match an argument such as "=x".
  if (LongName.isEmpty()) return false;
  const QString l = Parser->LongPrefix + LongName;
  if (!startsWith(a, l, LongCaseSensitive)) return false;
  if (a.size() == l.size()) {
    if (args.size() > 1 && SetValueText(args[1])) {
      args.remove(0, 2);
    } else {
      SetValueText(QString());
      args.removeFirst();
    }
  } else if (a[l.size()] == u'=') {
    // Only the first "=" separates: "db=a=b" stores "a=b", and "db=" stores the empty string.
    if (!SetValueText(a.mid(l.size() + 1))) return false;
    args.removeFirst();
  } else {
    return false;
  }
  Present = true;
  return true;
}

bool TStringOption::SetValueText(const QString& text) {
  Value = text;
  return true;
}

TOptionParser::TOptionParser(QStringList params) : Params(std::move(params)) {}

void TOptionParser::Parse() {
  QStringList work = Params;
  Leftovers.clear();
  // Ends because each pass shortens the list, either through the accepting option or through
  // takeFirst.
  while (!work.isEmpty()) {
    bool taken = false;
    for (const auto& option : options_) {
      if (option->ParseOption(work)) {
        taken = true;
        break;
      }
    }
    if (!taken) Leftovers.push_back(work.takeFirst());
  }
}

// Compares case-sensitively even when LongCaseSensitive is false, so callers must spell the name
// as registered.
TOption* TOptionParser::OptionByName(const QString& name) const {
  for (auto it = options_.rbegin(); it != options_.rend(); ++it)
    if ((*it)->LongName == name) return it->get();
  return nullptr;
}

}  // namespace qor
