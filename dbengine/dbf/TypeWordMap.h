#pragma once
#include "dbengine/dbf/ColumnSpec.h"
#include "dbengine/sql/SqlStatement.h"

#include <optional>

namespace dbengine::dbf {

// The column a type word of a CREATE TABLE statement makes in the given format. Words
// are compared without regard to case; the dBASE, Visual FoxPro and Jet words of the
// writers' statements are all known. A word without a size that would need one
// ("Numeric", "Varchar", "text") gives a column sized to fit the values written to it.
// nullopt for an unknown word.
std::optional<ColumnSpec> ColumnFromDefinition(const sql::ColumnDefinition& definition, TableFormat format);

// Letter, width and decimals of a column of the given kind in the given format, for a
// column whose values are not yet known.
void ChooseLetter(ColumnSpec& column, TableFormat format);

}  // namespace dbengine::dbf
