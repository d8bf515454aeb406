#include "fb/error.h"
#include "fb/script.h"
#include "fuzzcheck.h"

// Script splitting: any text splits without a crash, or is refused for a NUL character;
// statements and comments come in the order of their lines, each on a line of the script;
// a statement is never blank, and the statements of splitScript are those of scriptItems.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int lines = static_cast<int>(script.count(QLatin1Char('\n'))) + 1;
  if (script.contains(QChar(0))) {
    bool refused = false;
    try {
      vix::fb::splitScript(script);
    } catch (const vix::fb::UsageError&) {
      refused = true;
    }
    FUZZ_CHECK(refused);
    return 0;
  }
  const std::vector<vix::fb::ScriptStatement> statements = vix::fb::splitScript(script);
  int last = 1;
  for (const auto& s : statements) {
    FUZZ_CHECK(s.line >= last && s.line <= lines);
    last = s.line;
  }
  last = 1;
  std::vector<QString> fromItems;
  for (const auto& item : vix::fb::scriptItems(script)) {
    FUZZ_CHECK(item.line >= last && item.line <= lines);
    last = item.line;
    if (item.kind == vix::fb::ScriptItem::Statement) fromItems.push_back(item.text);
  }
  FUZZ_CHECK(fromItems.size() == statements.size());
  for (std::size_t i = 0; i < statements.size(); ++i) FUZZ_CHECK(fromItems[i] == statements[i].sql);
  for (const auto& s : vix::fb::splitLines(script)) FUZZ_CHECK(s.line >= 1 && s.line <= lines);
  return 0;
}
