#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_stmt.h"

// Units: "uses" clauses, each unit checked once per program, qualified names.
namespace vix::script {

namespace {

// The dotted name of a Name or Field chain ("vix.HTMLutils"), or empty.
QString DottedName(const ast::Expr& e) {
  if (e.kind == ast::ExprKind::Name) return e.text;
  if (e.kind != ast::ExprKind::Field) return {};
  const QString base = DottedName(*e.a);
  return base.isEmpty() ? QString() : base + QLatin1Char('.') + e.text;
}

}  // namespace

Checker::Scope* Checker::useUnit(const ast::Ident& name) {
  const QString key = NameKey(name.name);
  if (Scope* done = units_.value(key)) return done;
  for (qsizetype k = 0; k < unitStack_.size(); ++k) {
    if (NameKey(unitStack_[k]) != key) continue;
    const QStringList cycle = unitStack_.mid(k) << name.name;
    error(name.pos, QStringLiteral("circular unit reference: %1").arg(cycle.join(QStringLiteral(" -> "))));
    return nullptr;
  }
  for (const auto& host : hostUnits_)
    if (NameKey(host->name()) == key) {
      Scope* scope = hostUnitScope(*host);
      units_.insert(key, scope);
      program_.hostUnits.push_back(host);
      return scope;
    }
  std::optional<ast::Unit> unit = unitLoader_ ? unitLoader_(name.name) : std::nullopt;
  if (!unit) {
    error(name.pos, QStringLiteral("unit \"%1\" not found").arg(name.name));
    return nullptr;
  }
  Scope* scope = newUnitScope();
  Scope* saved = scope_;
  scope_ = scope;
  unitStack_.push_back(name.name);
  std::vector<StmtP> inits;
  for (const ast::StmtPtr& s : unit->decls) {
    if (diag_.full()) break;
    if (StmtP c = statement(*s)) inits.push_back(std::move(c));
  }
  if (!unit->init.empty()) inits.push_back(block(unit->init, unit->name.pos, true));
  checkForwards(*scope);
  unitStack_.pop_back();
  scope_ = saved;
  units_.insert(key, scope);
  if (!inits.empty()) unitInits_.push_back(std::make_unique<Block>(unit->name.pos, std::move(inits)));
  if (!unit->fin.empty()) {
    scope_ = scope;
    unitFinals_.push_back(block(unit->fin, unit->name.pos, true));
    scope_ = saved;
  }
  return scope;
}

// The unit's names live in a scope of their own over the system scope; what it uses is its
// own business.
Checker::Scope* Checker::newUnitScope() {
  auto owned = std::make_unique<Scope>();
  Scope* scope = owned.get();
  scope->parent = systemScope_;
  scopes_.push_back(std::move(owned));
  return scope;
}

Checker::Symbol* Checker::qualified(const ast::Expr& e) const {
  if (e.kind != ast::ExprKind::Field) return nullptr;
  const QString unit = DottedName(*e.a);
  if (unit.isEmpty()) return nullptr;
  const Scope* scope = units_.value(NameKey(unit));
  return scope ? scope->names.value(NameKey(e.text)) : nullptr;
}

}  // namespace vix::script
