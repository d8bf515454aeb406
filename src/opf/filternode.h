#pragma once
#include "opf/filter.h"

// The nodes of filter trees.
//
// TBaseFilterNode keeps a node's kind and children and implements the tree operations
// (AND, OR, NOT, clones, texts, the node stream). TBaseFilterTermNode adds the value and
// the parameter name of a term; TFilterTermNode compares one property of one class by
// an operator and is the node class of the generic filters; the employee filters derive
// their own term class from TBaseFilterTermNode. TFilterRootNode is the root of a fresh
// filter: it makes nodes of the tree's node class, and its copies are such nodes, so a
// saved tree reads back with one node class throughout.
//
// Nodes must be owned by std::shared_ptr (std::make_shared): the operations that wrap a
// node in place need shared_from_this.
namespace vix::opf {

class IFilter;

class TBaseFilterNode : public IFilterNodeInternal, public std::enable_shared_from_this<TBaseFilterNode> {
 public:
  explicit TBaseFilterNode(TFilterNodeKind kind, TFilterNodeList children = {})
      : kind_(kind), children_(std::move(children)) {}
  TBaseFilterNode(const TBaseFilterNode&) = delete;
  TBaseFilterNode& operator=(const TBaseFilterNode&) = delete;

  // The class name shown in debug texts ("TFilterTermNode").
  virtual QString ClassName() const = 0;

  TFilterNodeKind GetKind() const override { return kind_; }
  IFilterNodePtr GetChild(int index) const override;
  int GetCount() const override { return static_cast<int>(children_.size()); }
  QString GetDebugText() const override;
  QString GetNodeText() const override;
  QString GetDisplayText(const TFilterTermList* terms) const override;
  IFilterNodePtr AddTermAND(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                            const TVariant& value) override;
  IFilterNodePtr AddTermOR(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                           const TVariant& value) override;
  void AddAND(const IFilterNodePtr& node) override { AddWith(fnkAND, node); }
  void AddOR(const IFilterNodePtr& node) override { AddWith(fnkOR, node); }
  void Negate() override;
  // A TFilterTermNode (node classes of other trees override it).
  IFilterNodePtr NewTerm(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                         const TVariant& value) override;
  IFilterNodePtr NewValidOnDate(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                TIntDate date) override;
  IFilterNodePtr NewOpenValidOnDate(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                    TIntDate date) override;
  IFilterNodePtr NewOpenRangeOverlap(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                     TIntDate rangeFrom, TIntDate rangeUntil) override;
  IFilterNodePtr NewBoundInRange(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                 TIntDate rangeFrom, TIntDate rangeUntil) override;
  IFilterNodePtr NewRangeOverlap(const TGUID& classGUID, const QString& fromProp, const QString& untilProp,
                                 TIntDate rangeFrom, TIntDate rangeUntil) override;

  const TFilterNodeList& Children() const override { return children_; }
  // A node of this class (NewInstance) with the same kind and children.
  IFilterNodeInternalPtr Clone() const override;
  // Kind byte, child count and children (NOT, AND, OR), then ReadData.
  void LoadFromStream(TFilterStreamReader& reader) override;
  void SaveToStream(QIODevice& stream) const override;
  void AppendShape(QByteArray& shape) const override;

  // Replaces the children (used by clones and by derived node classes).
  void SetChildren(TFilterNodeList children) { children_ = std::move(children); }

 protected:
  // The virtual constructor: a new node of this class with the given kind and children.
  virtual std::shared_ptr<TBaseFilterNode> NewInstance(TFilterNodeKind kind, TFilterNodeList children) const = 0;
  // The record after the children: the term data and the class's own fields.
  virtual void ReadData(TFilterStreamReader&) {}
  virtual void WriteData(QIODevice&) const {}
  void SetKind(TFilterNodeKind kind) { kind_ = kind; }
  // AddAND and AddOR.
  void AddWith(TFilterNodeKind kind, const IFilterNodePtr& node);
  // Becomes a node of `kind` over a clone of itself (and `second` when given).
  void WrapSelf(TFilterNodeKind kind, const IFilterNodeInternalPtr& second);
  [[noreturn]] void UnknownKind() const;

 private:
  TFilterNodeKind kind_;
  TFilterNodeList children_;
};

class TBaseFilterTermNode : public TBaseFilterNode, public IFilterTerm {
 public:
  using TBaseFilterNode::TBaseFilterNode;

  QString GetDebugText() const override;
  QString GetParamName() const override { return paramName_; }
  void SetParamName(const QString& name) override;
  TVariant GetValue() const override { return value_; }
  void SetValue(const TVariant& value) override { value_ = value; }
  TFilterValueKind GetValueKind() const override;
  QString GetValueText() const override;
  // Adds the parameter name and the value.
  IFilterNodeInternalPtr Clone() const override;
  void AppendShape(QByteArray& shape) const override;

 protected:
  // A term (kind fnkTerm) reads and writes its parameter name and value.
  void ReadData(TFilterStreamReader& reader) override;
  void WriteData(QIODevice& stream) const override;

 private:
  QString paramName_;
  TVariant value_;
};

// The term of the generic filters: property `PropName` of class `ClassGUID` compared
// with the value by `Operator`. Also the AND, OR and NOT nodes of their trees.
class TFilterTermNode : public TBaseFilterTermNode, public ISimpleFilterTerm {
 public:
  // A node of `kind` with no data (what CreateNode makes).
  explicit TFilterTermNode(TFilterNodeKind kind, TFilterNodeList children = {})
      : TBaseFilterTermNode(kind, std::move(children)) {}
  // A term.
  TFilterTermNode(const TGUID& classGUID, const QString& propName, TFilterTermOperator op, const TVariant& value);

  QString ClassName() const override { return QStringLiteral("TFilterTermNode"); }
  TGUID GetClassGUID() const override { return classGUID_; }
  TFilterTermOperator GetOperator() const override { return operator_; }
  QString GetPropName() const override { return propName_; }
  TVariant GetValue() const override { return TBaseFilterTermNode::GetValue(); }
  TGUID GetValueClass() const override { return classGUID_; }

  QString GetDebugText() const override;
  // A term: the same term with its parameter name; AND, OR and NOT: the same kind over
  // the same children. Other kinds raise vix::Exception "Ei oska kloonida".
  IFilterNodeInternalPtr Clone() const override;
  IFilterNodeInternalPtr CreateNode(TFilterNodeKind kind) const override;
  // A term negates its operator (=/<>, </>=, >/<=, IS NULL/IS NOT NULL,
  // STARTING/NOT STARTING, CONTAINING/NOT CONTAINING, IN/NOT IN); for the other
  // operators it becomes a NOT over a copy of itself without the parameter name. Nodes
  // of other kinds negate as every node does.
  void Negate() override;
  void AppendShape(QByteArray& shape) const override;

 protected:
  std::shared_ptr<TBaseFilterNode> NewInstance(TFilterNodeKind kind, TFilterNodeList children) const override;
  // After the term data: Int32 class id, the property name, one operator byte. A stream
  // that ends exactly before them leaves the fresh node's values.
  void ReadData(TFilterStreamReader& reader) override;
  void WriteData(QIODevice& stream) const override;

 private:
  TGUID classGUID_;
  QString propName_;
  TFilterTermOperator operator_ = ftoConst;
};

// The root of a fresh filter; writes no fields of its own.
class TFilterRootNode : public TBaseFilterNode {
 public:
  explicit TFilterRootNode(std::weak_ptr<IFilter> filter) : TBaseFilterNode(fnkRoot), filter_(std::move(filter)) {}
  QString ClassName() const override { return QStringLiteral("TFilterRootNode"); }
  // The filter that made the root (not held).
  std::shared_ptr<IFilter> Filter() const { return filter_.lock(); }
  // A TFilterTermNode of `kind`.
  IFilterNodeInternalPtr CreateNode(TFilterNodeKind kind) const override;

 protected:
  // Copies of the root are nodes of the tree's node class (CreateNode).
  std::shared_ptr<TBaseFilterNode> NewInstance(TFilterNodeKind kind, TFilterNodeList children) const override;

 private:
  std::weak_ptr<IFilter> filter_;
};

// Display text of a value ("NULL", 7, "ab" in double quotes, "True", "dd.mm.yyyy").
QString FilterValueText(const TVariant& value);

}  // namespace vix::opf
