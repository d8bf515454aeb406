#include "rep/script/nodes_stmt.h"

#include <algorithm>

#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/variant.h"

namespace vix::script {

namespace {

// One turn of a loop body: Break and Continue end here, Exit goes on up.
enum class Turn { Next, Stop, Exit };
Turn RunBody(Machine& m, const Stmt& body, const Pos& loop) {
  m.tick(loop);
  switch (body.exec(m)) {
    case Flow::Break:
      return Turn::Stop;
    case Flow::Exit:
      return Turn::Exit;
    default:
      return Turn::Next;
  }
}

}  // namespace

Flow Block::exec(Machine& m) const {
  for (const StmtP& s : list_) {
    m.tick(s->pos);
    const Flow f = s->exec(m);
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

StmtP Block::Unwrapped(StmtP s) {
  auto* b = dynamic_cast<Block*>(s.get());
  if (!b || b->list_.size() != 1) return s;
  return std::move(b->list_.front());
}

Flow ExprStmt::exec(Machine& m) const {
  e_->eval(m);
  return Flow::Normal;
}

Assign::Assign(const Pos& p, ExprP target, ExprP value)
    : Stmt(p), target_(AsVariable(std::move(target))), value_(std::move(value)), kind_(value_->type->kind) {
  if (const auto* v = dynamic_cast<const SlotVar*>(target_.get())) v->plainSlot(depth_, slot_);
}

Flow Assign::exec(Machine& m) const {
  switch (kind_) {
    case TypeKind::Integer: {
      const std::int64_t v = value_->evalInt(m);
      cell(m)->setInt(v);
      break;
    }
    case TypeKind::Float: {
      const double v = value_->evalFloat(m);
      cell(m)->setFloat(v);
      break;
    }
    default: {
      Value v = value_->eval(m);
      *cell(m) = std::move(v);
      break;
    }
  }
  return Flow::Normal;
}

Flow CompoundAssign::exec(Machine& m) const {
  switch (of_) {
    case Of::Int: {
      const std::int64_t v = value_->evalInt(m);
      Value* cell = target_->ref(m);
      cell->setInt(IntOp(m, pos, op_, cell->i(), v));
      break;
    }
    case Of::Float: {
      const double v = value_->evalFloat(m);
      Value* cell = target_->ref(m);
      cell->setFloat(FloatOp(m, pos, op_, cell->f(), v));
      break;
    }
    case Of::Set: {
      const std::uint64_t v = value_->eval(m).bits();
      Value* cell = target_->ref(m);
      const std::uint64_t old = cell->bits();
      *cell = Value::Set(op_ == Tok::Plus ? (old | v) : op_ == Tok::Minus ? (old & ~v) : (old & v));
      break;
    }
    case Of::Variant: {
      const Value v = value_->eval(m);
      Value* cell = target_->ref(m);
      Value r = VariantBinary(m, pos, op_, *cell, v);
      *cell = std::move(r);
      break;
    }
  }
  return Flow::Normal;
}

Flow StrAppend::exec(Machine& m) const {
  for (const ExprP& part : parts_) {
    const Value v = part->eval(m);
    const QString& add = v.str();
    if (add.isEmpty()) continue;
    Value* cell = target_->ref(m);
    if (cell->str().size() + add.size() > kMaxStringLength) m.raise(pos, QStringLiteral("string too long"));
    m.charge(static_cast<std::uint64_t>(add.size()) * 2, pos);
    QString& s = cell->mutableStr();
    // Amortised growth: the buffer doubles, so a loop of appends stays linear.
    if (s.capacity() < s.size() + add.size()) s.reserve(std::max(s.size() + add.size(), 2 * s.capacity()));
    s.append(add);
  }
  return Flow::Normal;
}

Flow StrCharAssign::exec(Machine& m) const {
  const Value v = value_->eval(m);
  const std::int64_t index = index_->evalInt(m);
  Value* cell = target_->ref(m);
  const qsizetype size = cell->str().size();
  if (index < 1 || index > size) RaiseRange(m, pos, index, 1, size);
  if (v.str().size() != 1) m.raise(value_->pos, QStringLiteral("one character expected, found %1").arg(v.str().size()));
  cell->mutableStr()[static_cast<qsizetype>(index - 1)] = v.str()[0];
  return Flow::Normal;
}

Flow If::exec(Machine& m) const {
  if (cond_->evalBool(m)) return then_->exec(m);
  return else_ ? else_->exec(m) : Flow::Normal;
}

Flow While::exec(Machine& m) const {
  while (cond_->evalBool(m)) {
    const Turn t = RunBody(m, *body_, pos);
    if (t == Turn::Stop) break;
    if (t == Turn::Exit) return Flow::Exit;
  }
  return Flow::Normal;
}

Flow Repeat::exec(Machine& m) const {
  do {
    const Turn t = RunBody(m, *body_, pos);
    if (t == Turn::Stop) break;
    if (t == Turn::Exit) return Flow::Exit;
  } while (!cond_->evalBool(m));
  return Flow::Normal;
}

Flow ForOrdinal::exec(Machine& m) const {
  const std::int64_t from = from_->evalInt(m);
  const std::int64_t to = to_->evalInt(m);
  if (down_ ? from < to : from > to) return Flow::Normal;
  const Type* t = var_->type;
  for (std::int64_t v = from;; v += down_ ? -1 : 1) {
    Value* cell = var_->ref(m);
    if (t->kind == TypeKind::Integer)
      cell->setInt(v);
    else
      *cell = OrdinalValue(t, v);
    const Turn turn = RunBody(m, *body_, pos);
    if (turn == Turn::Stop) break;
    if (turn == Turn::Exit) return Flow::Exit;
    if (v == to) break;
  }
  return Flow::Normal;
}

Flow ForIn::turn(Machine& m, Value v) const {
  if (widen_ && v.kind() == VKind::Int) v = Value::Float(static_cast<double>(v.i()));
  *var_->ref(m) = std::move(v);
  switch (RunBody(m, *body_, pos)) {
    case Turn::Stop:
      return Flow::Break;
    case Turn::Exit:
      return Flow::Exit;
    default:
      return Flow::Normal;
  }
}

Flow ForIn::exec(Machine& m) const {
  auto done = [](Flow f) { return f == Flow::Break || f == Flow::Exit; };
  auto result = [](Flow f) { return f == Flow::Exit ? Flow::Exit : Flow::Normal; };
  switch (over_) {
    case Over::Array: {
      const Value source = source_->eval(m);
      const ArrayObj* a = ArrayOf(source);
      for (std::size_t k = 0; a && k < a->items.size(); ++k) {
        const Flow f = turn(m, a->items[k]);
        if (done(f)) return result(f);
      }
      break;
    }
    case Over::String: {
      const Value source = source_->eval(m);
      const QString& s = source.str();
      for (qsizetype k = 0; k < s.size(); ++k) {
        const Flow f = turn(m, Value::Str(QString(s[k])));
        if (done(f)) return result(f);
      }
      break;
    }
    case Over::Set: {
      const std::uint64_t bits = source_->eval(m).bits();
      for (std::int64_t k = 0; k < count_; ++k) {
        if (!(bits >> k & 1)) continue;
        const Flow f = turn(m, OrdinalValue(elem_, low_ + k));
        if (done(f)) return result(f);
      }
      break;
    }
    case Over::Enum:
      for (std::int64_t k = 0; k < count_; ++k) {
        const Flow f = turn(m, OrdinalValue(elem_, k));
        if (done(f)) return result(f);
      }
      break;
  }
  return Flow::Normal;
}

Flow Case::exec(Machine& m) const {
  const Value v = selector_->eval(m);
  if (kind_ == MatchKind::Ordinal) {
    const std::int64_t o = v.i();
    // The last label starting at or before o.
    auto it = std::upper_bound(labels_.begin(), labels_.end(), o,
                               [](std::int64_t x, const Label& l) { return x < l.lo.i(); });
    if (it != labels_.begin() && o <= std::prev(it)->hi.i()) return arms_[std::prev(it)->arm]->exec(m);
  } else {
    const QString& s = v.str();
    for (const Label& l : labels_)
      if (l.lo.str().compare(s) <= 0 && s.compare(l.hi.str()) <= 0) return arms_[l.arm]->exec(m);
  }
  return else_ ? else_->exec(m) : Flow::Normal;
}

Flow Jump::exec(Machine& m) const {
  if (setResult_) setResult_->exec(m);
  return flow_;
}

Flow TextOut::exec(Machine& m) const {
  m.writeUtf8(utf8_, pos);
  return Flow::Normal;
}

}  // namespace vix::script
