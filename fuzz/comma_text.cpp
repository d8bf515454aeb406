#include <QStringList>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "lib/fnc.h"

// Comma text: the items of any text, written back as a comma text (each item quoted, its
// quotes doubled), split into the same items; the integer array reader accepts or refuses
// with its conversion error.
namespace {
QString Quoted(const QStringList& items) {
  QStringList out;
  for (QString item : items)
    out << QLatin1Char('"') + item.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  return out.join(QLatin1Char(','));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = vix::fuzz::Utf16(data, size);
  const QStringList items = vix::lib::SplitCommaText(text);
  if (!items.isEmpty()) FUZZ_CHECK(vix::lib::SplitCommaText(Quoted(items)) == items);
  try {
    const vix::lib::VarValue array = vix::lib::CommaTextToVarArray(text);
    FUZZ_CHECK(array.isNull() == items.isEmpty());
  } catch (const vix::Exception&) {
  }
  return 0;
}
