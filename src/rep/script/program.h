#pragma once
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

#include "rep/script/classes.h"
#include "rep/script/tree.h"
#include "rep/script/types.h"

// A compiled program: the checked tree of the main program and its routines, the types it
// declared and the names of the items its positions refer to. Immutable once compiled; one
// program may run any number of times, each run with its own machine.
namespace vix::script {

class HostUnit;

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  QStringList items;  // item names by number; the main item first
  TypeTable types;
  Routine main;  // depth 0: its slots are the global variables
  std::vector<std::unique_ptr<Routine>> routines;
  int maxDepth = 0;  // the deepest routine nesting (main = 0)
  // The built-in class Exception and its Message field's cell.
  const ClassType* exceptionClass = nullptr;
  int messageField = 0;
  // The host classes by case-folded name, and the host units whose callbacks the program
  // calls.
  QHash<QString, const ClassType*> hostClasses;
  std::vector<std::shared_ptr<const HostUnit>> hostUnits;
};

}  // namespace vix::script
