#pragma once
#include <vector>

#include "rep/script/classes.h"
#include "rep/script/token.h"
#include "rep/script/tree.h"

// Checked-tree nodes of classes and objects: making objects, fields, method calls, `is`,
// `as`, identity comparison, ClassName, Free and Assigned.
//
// Using nil is "nil object access", using an object after Free "object already freed".
namespace vix::script {

// The live object of `v`, or a run-time error at `at`.
ObjectObj* LiveObject(Machine& m, const Pos& at, const Value& v);

// TX.Create(...): a new object of the class, its constructor run on it.
class NewObject final : public Expr {
 public:
  NewObject(const ClassType* cls, const Routine* ctor, const Pos& p, std::vector<ExprP> args)
      : Expr(cls, p), cls_(cls), ctor_(ctor), args_(std::move(args)) {}
  Value eval(Machine& m) const override;

 private:
  const ClassType* cls_;
  const Routine* ctor_;
  std::vector<ExprP> args_;
};

// obj.M(...): a method of an object; a virtual one (`vslot` >= 0) found in the object's own
// class. A class method has no object (`self` nullptr).
class CallMethod final : public Expr {
 public:
  CallMethod(const Routine* r, int vslot, const Pos& p, ExprP self, std::vector<ExprP> args)
      : Expr(r->isFunction ? r->result : VoidType(), p),
        r_(r),
        vslot_(vslot),
        self_(std::move(self)),
        args_(std::move(args)) {}
  Value eval(Machine& m) const override;
  std::int64_t evalInt(Machine& m) const override;
  double evalFloat(Machine& m) const override;
  bool evalBool(Machine& m) const override;

 private:
  template <class Read>
  auto run(Machine& m, Read read) const;
  const Routine* r_;
  int vslot_;
  ExprP self_;
  std::vector<ExprP> args_;
};

// obj.F: a field of an object.
class ObjField final : public LValue {
 public:
  ObjField(const Type* t, const Pos& p, ExprP base, int field) : LValue(t, p), base_(std::move(base)), field_(field) {}
  Value eval(Machine& m) const override;
  std::int64_t evalInt(Machine& m) const override;
  double evalFloat(Machine& m) const override;
  bool evalBool(Machine& m) const override;
  Value* ref(Machine& m) const override;
  Value bindRef(Machine& m) const override;

 private:
  // `read` applied to the field's cell.
  template <class Read>
  auto read(Machine& m, Read read) const;
  ExprP base_;
  int field_;
};

// obj is TX
class IsClass final : public BoolExpr {
 public:
  IsClass(const Pos& p, ExprP obj, const ClassType* cls)
      : BoolExpr(BooleanType(), p), obj_(std::move(obj)), cls_(cls) {}
  bool evalBool(Machine& m) const override;

 private:
  ExprP obj_;
  const ClassType* cls_;
};

// obj as TX: the object, or "cannot cast TA to TX"; nil stays nil.
class AsClass final : public Expr {
 public:
  AsClass(const Pos& p, ExprP obj, const ClassType* cls) : Expr(cls, p), obj_(std::move(obj)), cls_(cls) {}
  Value eval(Machine& m) const override;

 private:
  ExprP obj_;
  const ClassType* cls_;
};

// a = b, a <> b over objects (and nil): by identity.
class SameObject final : public BoolExpr {
 public:
  SameObject(Tok op, const Pos& p, ExprP a, ExprP b)
      : BoolExpr(BooleanType(), p), equal_(op == Tok::Eq), a_(std::move(a)), b_(std::move(b)) {}
  bool evalBool(Machine& m) const override;

 private:
  bool equal_;
  ExprP a_, b_;
};

// obj.ClassName, obj.Free, Assigned(obj).
class ObjectOp final : public Expr {
 public:
  enum class Op { ClassName, Free, Assigned };
  ObjectOp(Op op, const Type* t, const Pos& p, ExprP obj) : Expr(t, p), op_(op), obj_(std::move(obj)) {}
  Value eval(Machine& m) const override;
  // Free runs this destructor (the method table's slot) first; -1 for none.
  void setDestructor(int vslot) { destructor_ = vslot; }

 private:
  Op op_;
  ExprP obj_;
  int destructor_ = -1;
};

}  // namespace vix::script

namespace vix::script {

// obj.P / obj.P[i]: a property read through its field or its read method. An assignment
// takes it apart into the field or the write method (`takeSelf`, `takeIndex`).
class PropertyRead final : public Expr {
 public:
  PropertyRead(const ClassType::Property* prop, const Pos& p, ExprP self, std::vector<ExprP> index)
      : Expr(prop->type, p), prop_(prop), self_(std::move(self)), index_(std::move(index)) {}
  Value eval(Machine& m) const override;
  std::int64_t evalInt(Machine& m) const override;
  double evalFloat(Machine& m) const override;
  bool evalBool(Machine& m) const override;
  const ClassType::Property& property() const { return *prop_; }
  ExprP takeSelf() { return std::move(self_); }
  std::vector<ExprP> takeIndex() { return std::move(index_); }

 private:
  // `read` applied to the value read (a field's cell or the reader's result).
  template <class Read>
  auto read(Machine& m, Read read) const;
  const ClassType::Property* prop_;
  ExprP self_;
  std::vector<ExprP> index_;
};

}  // namespace vix::script
