#pragma once
#include <QHash>
#include <QString>
#include <vector>

#include "rep/script/checker.h"

// The checker's symbols and scopes, shared by its source files.
namespace vix::script {

enum SymbolKind { kVar, kConst, kType, kRoutine };

struct Checker::Symbol {
  SymbolKind kind = kVar;
  QString name;
  Pos pos;
  const Type* type = nullptr;  // variables, constants, types
  // variables
  int depth = 0;
  int slot = 0;
  bool byRef = false;     // var and out parameters
  bool readOnly = false;  // const parameters
  // constants
  Value value;
  // routines
  Routine* routine = nullptr;
};

struct Checker::Scope {
  Scope* parent = nullptr;
  QHash<QString, Symbol*> names;  // by case-folded name
  std::vector<Symbol*> routines;  // declared here, to check their forward declarations
  std::vector<Scope*> imports;    // the units of its uses clauses: searched after `names`,
                                  // the latest first
};

// The routine being checked (the main program at depth 0).
struct Checker::RoutineCtx {
  Routine* routine = nullptr;
  RoutineCtx* outer = nullptr;
  int loops = 0;                   // loops around the statement being checked
  const ClassType* cls = nullptr;  // a method's class
  Scope* methodScope = nullptr;    // a method's own scope (its parameters)
  bool hasSelf = false;            // not a class method
};

// The key of a name in a scope.
inline QString NameKey(const QString& name) { return name.toCaseFolded(); }

}  // namespace vix::script
