#pragma once
#include <QByteArray>
#include <vector>

#include "rep/script/machine.h"
#include "rep/script/nodes_ops.h"
#include "rep/script/token.h"
#include "rep/script/tree.h"

// Checked-tree statements. Every statement of a block and every loop turn counts against the
// machine's cancel check.
namespace vix::script {

class Block final : public Stmt {
 public:
  Block(const Pos& p, std::vector<StmtP> list) : Stmt(p), list_(std::move(list)) {}
  Flow exec(Machine& m) const override;
  // `s` itself, or the one statement of a block of one, which the caller then counts.
  static StmtP Unwrapped(StmtP s);

 private:
  std::vector<StmtP> list_;
};

// An expression evaluated for its effect (a call).
class ExprStmt final : public Stmt {
 public:
  explicit ExprStmt(ExprP e) : Stmt(e->pos), e_(std::move(e)) {}
  Flow exec(Machine& m) const override;

 private:
  ExprP e_;
};

// target := value (the value is evaluated first).
class Assign final : public Stmt {
 public:
  Assign(const Pos& p, ExprP target, ExprP value);
  Flow exec(Machine& m) const override;

 private:
  // The cell to write: a plain variable's found directly.
  Value* cell(Machine& m) const { return depth_ >= 0 ? &m.cell(depth_, slot_) : target_->ref(m); }
  LValueP target_;
  ExprP value_;
  TypeKind kind_;          // the value's type
  int depth_ = -1, slot_;  // the target's frame slot when it is a variable of a frame
};

// target op= value over Integers, Floats, sets or Variants, the target's cell found once.
class CompoundAssign final : public Stmt {
 public:
  enum class Of { Int, Float, Set, Variant };
  CompoundAssign(Of of, Tok op, const Pos& p, ExprP target, ExprP value)
      : Stmt(p), of_(of), op_(op), target_(AsVariable(std::move(target))), value_(std::move(value)) {}
  Flow exec(Machine& m) const override;

 private:
  Of of_;
  Tok op_;
  LValueP target_;
  ExprP value_;
};

// s := s + a + b ... and s += a: appends to the string in place when no other cell holds it.
class StrAppend final : public Stmt {
 public:
  StrAppend(const Pos& p, ExprP target, std::vector<ExprP> parts)
      : Stmt(p), target_(AsVariable(std::move(target))), parts_(std::move(parts)) {}
  Flow exec(Machine& m) const override;

 private:
  LValueP target_;
  std::vector<ExprP> parts_;
};

// s[i] := c, c a String of one character.
class StrCharAssign final : public Stmt {
 public:
  StrCharAssign(const Pos& p, ExprP target, ExprP index, ExprP value)
      : Stmt(p), target_(AsVariable(std::move(target))), index_(std::move(index)), value_(std::move(value)) {}
  Flow exec(Machine& m) const override;

 private:
  LValueP target_;
  ExprP index_, value_;
};

class If final : public Stmt {
 public:
  If(const Pos& p, ExprP cond, StmtP then, StmtP otherwise)
      : Stmt(p), cond_(std::move(cond)), then_(std::move(then)), else_(std::move(otherwise)) {}
  Flow exec(Machine& m) const override;

 private:
  ExprP cond_;
  StmtP then_, else_;
};

class While final : public Stmt {
 public:
  While(const Pos& p, ExprP cond, StmtP body) : Stmt(p), cond_(std::move(cond)), body_(std::move(body)) {}
  Flow exec(Machine& m) const override;

 private:
  ExprP cond_;
  StmtP body_;
};

class Repeat final : public Stmt {
 public:
  Repeat(const Pos& p, StmtP body, ExprP cond) : Stmt(p), body_(std::move(body)), cond_(std::move(cond)) {}
  Flow exec(Machine& m) const override;

 private:
  StmtP body_;
  ExprP cond_;
};

// for v := from to|downto to do body, over an ordinal variable in a frame slot; the bounds are
// evaluated once.
class ForOrdinal final : public Stmt {
 public:
  ForOrdinal(const Pos& p, ExprP var, ExprP from, ExprP to, bool down, StmtP body)
      : Stmt(p),
        var_(AsVariable(std::move(var))),
        from_(std::move(from)),
        to_(std::move(to)),
        down_(down),
        body_(std::move(body)) {}
  Flow exec(Machine& m) const override;

 private:
  LValueP var_;
  ExprP from_, to_;
  bool down_;
  StmtP body_;
};

// for v in x do body: x an array (its elements), a String (its characters as Strings), a set
// (its members, ascending) or an enumeration type (its members).
class ForIn final : public Stmt {
 public:
  enum class Over { Array, String, Set, Enum };
  ForIn(Over over, const Pos& p, ExprP var, ExprP source, StmtP body)
      : Stmt(p), over_(over), var_(AsVariable(std::move(var))), source_(std::move(source)), body_(std::move(body)) {}
  // Elements given to a Float variable from an array of Integers.
  void widenToFloat() { widen_ = true; }
  // The set's low bound and element type, or the enumeration (Over::Set and Over::Enum).
  void setMembers(const Type* elem, std::int64_t low, std::int64_t count) {
    elem_ = elem;
    low_ = low;
    count_ = count;
  }
  Flow exec(Machine& m) const override;

 private:
  Flow turn(Machine& m, Value v) const;
  Over over_;
  LValueP var_;
  ExprP source_;  // nullptr for Over::Enum
  StmtP body_;
  bool widen_ = false;
  const Type* elem_ = nullptr;
  std::int64_t low_ = 0, count_ = 0;
};

// case selector of labels: body ... else ... end, over ordinals or Strings; the labels are
// constants that do not overlap.
class Case final : public Stmt {
 public:
  struct Label {
    Value lo, hi;
    int arm;
  };
  Case(const Pos& p, MatchKind kind, ExprP selector, std::vector<Label> labels, std::vector<StmtP> arms,
       StmtP otherwise)
      : Stmt(p),
        kind_(kind),
        selector_(std::move(selector)),
        labels_(std::move(labels)),
        arms_(std::move(arms)),
        else_(std::move(otherwise)) {}
  Flow exec(Machine& m) const override;

 private:
  MatchKind kind_;
  ExprP selector_;
  std::vector<Label> labels_;  // ordinals sorted by lo
  std::vector<StmtP> arms_;
  StmtP else_;
};

class Jump final : public Stmt {
 public:
  Jump(const Pos& p, Flow f, StmtP setResult = nullptr) : Stmt(p), flow_(f), setResult_(std::move(setResult)) {}
  Flow exec(Machine& m) const override;

 private:
  Flow flow_;
  StmtP setResult_;  // Exit(value): the assignment to Result
};

// A template's text piece, kept as UTF-8.
class TextOut final : public Stmt {
 public:
  TextOut(const Pos& p, const QString& text) : Stmt(p), utf8_(text.toUtf8()) {}
  Flow exec(Machine& m) const override;

 private:
  QByteArray utf8_;
};

class Empty final : public Stmt {
 public:
  explicit Empty(const Pos& p) : Stmt(p) {}
  Flow exec(Machine&) const override { return Flow::Normal; }
};

}  // namespace vix::script
