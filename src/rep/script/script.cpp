#include "rep/script/script.h"

#include <new>

#include "rep/script/checker.h"
#include "rep/script/diagnostics.h"
#include "rep/script/lexer.h"
#include "rep/script/machine.h"
#include "rep/script/parser.h"

namespace vix::script {

CompileResult Compile(const SourceItem& main, const CompileOptions& options) {
  auto program = std::make_shared<Program>();
  Diagnostics diag(program->items);
  Lexer lexer(program->items, diag, options.include);
  const std::vector<Token> tokens = lexer.tokenize(main);
  Parser parser(tokens, diag);
  std::vector<ast::StmtPtr> top = parser.parseProgram();
  if (!diag.full()) {
    Checker checker(*program, diag, options.enums);
    checker.setUnitLoader([&](const QString& name) -> std::optional<ast::Unit> {
      if (!options.needUnit) return std::nullopt;
      std::optional<QByteArray> bytes = options.needUnit(name);
      if (!bytes) return std::nullopt;
      Lexer unitLexer(program->items, diag, options.include);
      const std::vector<Token> unitTokens = unitLexer.tokenize({name, *bytes, SourceKind::Code});
      Parser unitParser(unitTokens, diag);
      return unitParser.parseUnit();
    });
    checker.setHostUnits(options.units);
    checker.checkProgram(top);
  }
  CompileResult result;
  result.messages = diag.messages();
  if (result.messages.isEmpty()) result.program = std::move(program);
  return result;
}

RunResult Run(const Program& program, OutputBuffer& out, const RunOptions& options) {
  RunResult result;
  Machine m(program, &out, &options);
  try {
    m.runMain();
  } catch (const RunError& e) {
    result.messages.push_back(e.message);
    result.memoryLimitExceeded = m.memoryExceeded();
  } catch (const std::bad_alloc&) {
    // A string or array beyond what memory holds; the frames are gone, the place is the
    // statement that ran last.
    result.messages.push_back(m.message(m.lastPlace(), QStringLiteral("out of memory")));
  }
  return result;
}

}  // namespace vix::script
