#pragma once
#include "opf/bo.h"
#include "opf/variant.h"
#include <QString>
#include <cstdint>
#include <memory>

// The part of the filter interfaces that the business objects, the data manager and the
// filter-result lists use. The filter tree itself (nodes, parameters, texts, the node
// stream, the SQL compiler) extends these abstract classes; nothing here fixes how.
namespace vix::opf {

class TBOList;
using IAnyBOList = std::shared_ptr<TBOList>;

// Comparison of a filter term (stored as one byte).
enum TFilterTermOperator : std::uint8_t {
  ftoConst = 0,
  ftoEq = 1,
  ftoLT = 2,
  ftoGT = 3,
  ftoLTEq = 4,
  ftoGTEq = 5,
  ftoNotEq = 6,
  ftoBetween = 7,
  ftoNotBetween = 8,
  ftoIsNULL = 9,
  ftoNotNULL = 10,
  ftoStarting = 11,
  ftoNotStarting = 12,
  ftoContaining = 13,
  ftoNotContaining = 14,
  ftoLike = 15,
  ftoNotLike = 16,
  ftoExists = 17,
  ftoNotExists = 18,
  ftoIN = 19,
  ftoNotIN = 20,
};

// A node of a filter's condition tree.
class IFilterNode {
 public:
  virtual ~IFilterNode() = default;
  // Creates a term (property `propName` of the class `classGUID` compared with `value`
  // by `op`), ANDs it to this node and answers the term.
  virtual std::shared_ptr<IFilterNode> AddTermAND(const TGUID& classGUID, const QString& propName,
                                                  TFilterTermOperator op, const TVariant& value) = 0;
};
using IFilterNodePtr = std::shared_ptr<IFilterNode>;

// A query over one business-object class. Made by the data manager's CreateFilterFor.
class IFilter {
 public:
  virtual ~IFilter() = default;
  // GUID of the filtered class.
  virtual TGUID GetBOClass() const = 0;
  // True (the default): the load fetches identities only; False: full rows.
  virtual bool GetIDsOnly() const = 0;
  virtual void SetIDsOnly(bool value) = 0;
  // The root of the condition tree, created on first use.
  virtual IFilterNodePtr GetRoot() = 0;
  // Appends an order-by item (property of the class `classGUID`).
  virtual void AddOrderBy(const TGUID& classGUID, const QString& propName, bool descending) = 0;
  // Runs the query through the data manager's LoadFilter and answers the found objects
  // in a new filter-result list (TFiltersBOList of the class). Database errors pass on.
  virtual IAnyBOList Execute() = 0;
};
using IFilterPtr = std::shared_ptr<IFilter>;

// The data manager's view of a filter during its load.
class IFilterInternal : public IFilter {
 public:
  // Adds one found object to the running Execute's result; raises EBOError
  // "BO doesnt support {GUID}" for an object of another class.
  virtual void AddResult(const IPersistentBO& bo) = 0;
};

}  // namespace vix::opf
