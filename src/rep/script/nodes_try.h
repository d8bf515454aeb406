#pragma once
#include <vector>

#include "rep/script/classes.h"
#include "rep/script/tree.h"

// Checked-tree statements of exceptions. A script's exception travels as a RunError
// (machine.h) holding its Exception object; a run-time error of the interpreter or of the host
// holds none until an `except` part catches it and makes one of its message. Errors of the
// run's limits (cancel, output, allocation) pass every `except` part; `finally` parts run for
// all.
namespace vix::script {

// raise obj: the message is the object's Message, the place the raise statement.
class Raise final : public Stmt {
 public:
  Raise(const Pos& p, ExprP obj, int messageField) : Stmt(p), obj_(std::move(obj)), messageField_(messageField) {}
  Flow exec(Machine& m) const override;

 private:
  ExprP obj_;
  int messageField_;
};

// raise (inside a handler): the exception being handled, as it was.
class Reraise final : public Stmt {
 public:
  explicit Reraise(const Pos& p) : Stmt(p) {}
  Flow exec(Machine& m) const override;
};

// try body except on E: T do ...; else ... end (or a bare except part: `otherwise` alone,
// run for every exception).
class TryExcept final : public Stmt {
 public:
  struct Handler {
    const ClassType* cls;
    int depth, slot;  // the variable E; slot -1 for none
    StmtP body;
  };
  // `exceptionClass` and `messageField` make Exception objects of run-time errors.
  TryExcept(const Pos& p, StmtP body, std::vector<Handler> handlers, StmtP otherwise, const ClassType* exceptionClass,
            int messageField)
      : Stmt(p),
        body_(std::move(body)),
        handlers_(std::move(handlers)),
        else_(std::move(otherwise)),
        exception_(exceptionClass),
        messageField_(messageField) {}
  Flow exec(Machine& m) const override;

 private:
  StmtP body_;
  std::vector<Handler> handlers_;
  StmtP else_;
  const ClassType* exception_;
  int messageField_;
};

// try body finally last end: `last` runs however the body ends; a Break, Continue or Exit of
// `last` wins over the body's.
class TryFinally final : public Stmt {
 public:
  TryFinally(const Pos& p, StmtP body, StmtP last) : Stmt(p), body_(std::move(body)), last_(std::move(last)) {}
  Flow exec(Machine& m) const override;

 private:
  StmtP body_, last_;
};

}  // namespace vix::script
