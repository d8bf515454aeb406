#pragma once

// The statements a read-only query must refuse although a read-only transaction would run
// them (each advances the sequence GEN_SYS_USER, sets the context variable A of
// USER_SESSION or runs SQL from inside), and those it must let pass although they show the
// same words; for every road that runs a user's SELECT as "reading only".
namespace vix::test {

inline constexpr const char* kStateChangingSelects[] = {
    "select gen_id(GEN_SYS_USER, 1000) from rdb$database",
    "select GEN_ID ( GEN_SYS_USER , 1 ) from RDB$DATABASE",
    "select Gen_Id/* step */(GEN_SYS_USER,-1) from rdb$database",
    "select \"GEN_ID\"(GEN_SYS_USER, 1) from rdb$database",
    "select gen_id(GEN_SYS_USER, 0 + 1) from rdb$database",
    "select gen_id(GEN_SYS_USER, (1)) from rdb$database",
    "select gen_id(GEN_SYS_USER, ?) from rdb$database",
    "select 'S' || gen_id(GEN_SYS_USER, 799 - gen_id(GEN_SYS_USER, 0)) from rdb$database",
    "select 1 from rdb$database where gen_id(GEN_SYS_USER, 1) > 0",
    "select next value for GEN_SYS_USER from rdb$database",
    "select NEXT -- comment\n VALUE /* x */ FOR \"GEN_SYS_USER\" from rdb$database",
    "select rdb$set_context('USER_SESSION', 'A', 'b') from rdb$database",
    "select RDB$SET_CONTEXT ('USER_TRANSACTION', 'A', 'b') from rdb$database",
    "select 1 from rdb$database where rdb$set_context('USER_SESSION', 'A', 'b') = 0",
    "select q'{it's}', rdb$set_context('USER_SESSION', 'A', 'b') from rdb$database",
    "execute block returns (x bigint) as begin x = 1; suspend; end",
    "execute block returns (x bigint) as begin execute statement 'select 1 from rdb$database' into :x; suspend; "
    "end",
};

inline constexpr const char* kReadingSelects[] = {
    "select 'gen_id(x, 1)' || 'next value for g' from rdb$database /* rdb$set_context( */ -- execute block",
    "select q'{it''s gen_id(g, 1)}' from rdb$database",
    "select gen_id(GEN_SYS_USER, 0) - gen_id(GEN_SYS_USER, 0) from rdb$database",
    "select 1 as \"GEN_ID\", 0 as next_value from rdb$database",
    "select coalesce(rdb$get_context('USER_SESSION', 'A'), 0) from rdb$database",
};

// What the database answers while none of them ran: the sequence's value, and "-" for the
// unset context variable.
inline constexpr const char* kSequenceNow = "SELECT GEN_ID(GEN_SYS_USER, 0) FROM RDB$DATABASE";
inline constexpr const char* kContextNow =
    "SELECT COALESCE(RDB$GET_CONTEXT('USER_SESSION', 'A'), '-') FROM RDB$DATABASE";

}  // namespace vix::test
