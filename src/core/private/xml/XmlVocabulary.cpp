#include "core/XmlVocabulary.h"

namespace xmldef {

const char* const Seed = "Seed";
const char* const added = "added";
const char* const advancedNestedChanges = "advancedNestedChanges";
const char* const caption = "caption";
const char* const changed = "changed";
const char* const code = "code";
const char* const compareResult = "compareResult";
const char* const description = "description";
const char* const error = "error";
const char* const errorCode = "errorCode";
const char* const eventNumber = "eventNumber";
const char* const hexData = "hexData";
const char* const index = "index";
const char* const logical = "logical";
const char* const max = "max";
const char* const min = "min";
const char* const name = "name";
const char* const nestedChanges = "nestedChanges";
const char* const property = "property";
const char* const removed = "removed";
const char* const repairAction = "repairAction";
const char* const structure = "structure";
const char* const techDetail = "techDetail";
const char* const type = "type";
const char* const value = "value";
const char* const warning = "warning";

const char* const class_x = "class";
const char* const enum_x = "ENUM";
const char* const int_x = "int";
const char* const strTrue = "true";

} // namespace xmldef

const int xafLogical = 1;
const int xafSysMgmt = 2;
const int xafTechnical = 3;
const int xafHexData = 4;
