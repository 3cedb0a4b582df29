#pragma once
// The reader of one pass over the file's lines, the plainest form of the record rules:
// the reference that the differential tests and the fuzz targets hold the program's reader
// against. It is built into those alone (library catalog_one_pass_reference).
#include "catalog/CatalogFile.h"

namespace catalog {

CatalogReadState AnbieterReadInOnePass(const std::string &path, Catalog &catalog,
                                       const std::function<void(std::string_view)> &onProfiles);

}  // namespace catalog
