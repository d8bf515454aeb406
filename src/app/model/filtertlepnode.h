#pragma once
#include <QString>
#include <memory>

#include "model/filtertlep.h"
#include "opf/filternode.h"

// The nodes of employee filter trees.
//
// Every node below the root of an employee tree is a TTootajaFilterNode: terms (a main
// object, one of its properties, an operator and a value, maybe a parameter name) and the
// NOT, AND and OR nodes alike. The root is a TTootajaFilterRootNode. Conditions that the
// generic filters build (the period of TTootajateFilter::SetPeriod, range builders) stay
// TFilterTermNodes inside the tree.
//
// Node stream: the record of the term base (filter-stream-format.md) followed, for every
// TTootajaFilterNode whatever its kind, by three bytes: MainObject, Prop, Operator. The
// root writes no bytes of its own. Reading is strict: a record whose three bytes are
// missing (except the outermost one, which a root wrote) or carry an unknown main object,
// property or operator, and a node kind that cannot stand inside a tree, are refused with
// the reader's EOPFError, which names the filter.
namespace qor {

class ITootajaFilterTerm;
using ITootajaFilterTermPtr = std::shared_ptr<ITootajaFilterTerm>;
class ITootajaFilterNode;
using ITootajaFilterNodePtr = std::shared_ptr<ITootajaFilterNode>;

// A node of an employee tree (the root included).
class ITootajaFilterNode : public virtual vix::opf::IFilterNode {
 public:
  // Creates a term and ANDs it to this node (see IFilterNode::AddAND); answers the term.
  virtual ITootajaFilterTermPtr AddTerm(TFilterMainObject mo, TFilterObjProperty prop, const vix::opf::TVariant& value,
                                        vix::opf::TFilterTermOperator op) = 0;
  // Child `index` as an employee node (nullptr for a child of another node class);
  // raises EOPFError "List index out of bounds (<index>)".
  ITootajaFilterNodePtr GetTootajaChild(int index) const;
};

// A term of an employee tree (its parameter name and value: IFilterTerm of the node).
class ITootajaFilterTerm : public virtual ITootajaFilterNode {
 public:
  virtual vix::opf::TFilterTermOperator GetOperator() const = 0;
  virtual TFilterMainObject GetMainObject() const = 0;
  virtual TFilterObjProperty GetProp() const = 0;
};

class TTootajaFilterNode : public vix::opf::TBaseFilterTermNode, public ITootajaFilterTerm {
 public:
  // A node of `kind` with no data (fmoUnknown, fopUnknown, ftoConst, no value).
  explicit TTootajaFilterNode(vix::opf::TFilterNodeKind kind = vix::opf::fnkTerm,
                              vix::opf::TFilterNodeList children = {})
      : TBaseFilterTermNode(kind, std::move(children)) {}
  // A term.
  TTootajaFilterNode(TFilterMainObject mo, const vix::opf::TVariant& value, vix::opf::TFilterTermOperator op,
                     TFilterObjProperty prop);

  QString ClassName() const override { return QStringLiteral("TTootajaFilterNode"); }
  vix::opf::TFilterTermOperator GetOperator() const override { return operator_; }
  TFilterMainObject GetMainObject() const override { return mainObject_; }
  TFilterObjProperty GetProp() const override { return prop_; }
  // FilterPropertyBOClassGUID of the main object and property; the property's value kind.
  vix::opf::TGUID GetValueClass() const override;
  vix::opf::TFilterValueKind GetValueKind() const override;

  ITootajaFilterTermPtr AddTerm(TFilterMainObject mo, TFilterObjProperty prop, const vix::opf::TVariant& value,
                                vix::opf::TFilterTermOperator op) override;

  // A term: "<main object> <property> <operator> = <value text>" by member names; other
  // kinds as every node.
  QString GetDebugText() const override;
  // A term: GetDisplayText without parameter terms; other kinds as every node.
  QString GetNodeText() const override;
  // The Estonian sentence of a term (never raises); other kinds as every node.
  QString GetDisplayText(const vix::opf::TFilterTermList* terms) const override;
  // The text of a value of this term's property ("<unassigned>" for none).
  QString FormatValue(const vix::opf::TVariant& value) const;

  // The same node with its main object, property, operator, value and parameter name
  // (group nodes keep their three fields too, so a copy writes the same bytes).
  vix::opf::IFilterNodeInternalPtr Clone() const override;
  vix::opf::IFilterNodeInternalPtr CreateNode(vix::opf::TFilterNodeKind kind) const override;
  void AppendShape(QByteArray& shape) const override;
  // False when the record was read without its three bytes (the outermost record of a
  // tree that a root wrote).
  bool ReadWithFields() const { return readWithFields_; }

 protected:
  std::shared_ptr<vix::opf::TBaseFilterNode> NewInstance(vix::opf::TFilterNodeKind kind,
                                                         vix::opf::TFilterNodeList children) const override;
  void ReadData(vix::opf::TFilterStreamReader& reader) override;
  void WriteData(QIODevice& stream) const override;

 private:
  QString ValueText(const vix::opf::TFilterTermList* terms) const;

  TFilterMainObject mainObject_ = fmoUnknown;
  TFilterObjProperty prop_ = fopUnknown;
  vix::opf::TFilterTermOperator operator_ = vix::opf::ftoConst;
  bool readWithFields_ = true;
};

// The root of an employee tree: makes TTootajaFilterNodes; writes no bytes of its own.
class TTootajaFilterRootNode : public vix::opf::TFilterRootNode, public ITootajaFilterNode {
 public:
  using TFilterRootNode::TFilterRootNode;
  QString ClassName() const override { return QStringLiteral("TTootajaFilterRootNode"); }
  vix::opf::IFilterNodeInternalPtr CreateNode(vix::opf::TFilterNodeKind kind) const override;
  ITootajaFilterTermPtr AddTerm(TFilterMainObject mo, TFilterObjProperty prop, const vix::opf::TVariant& value,
                                vix::opf::TFilterTermOperator op) override;
  // A root of `filter` that takes over the kind and children of `node` (the outermost
  // record of a stored tree, read without fields of its own).
  static std::shared_ptr<TTootajaFilterRootNode> Adopt(std::weak_ptr<vix::opf::IFilter> filter,
                                                       const vix::opf::IFilterNodeInternal& node);
};

// "NOT A INERFACE" for a value that holds no object, "" for nil, the object's caption,
// "NOT A BO" for an object that is no business object (a list).
QString DescribeBOValue(const vix::opf::TVariant& value);

}  // namespace qor
