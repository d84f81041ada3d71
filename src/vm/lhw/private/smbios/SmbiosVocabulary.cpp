#include "vm/lhw/SmbiosVocabulary.h"

namespace smbdef {

#define VEX_DEFINE_TEXT(constant, text) const char* const constant = text;
#define VEX_DEFINE_NAME(constant) VEX_DEFINE_TEXT(constant, #constant)
VEX_SMBIOS_VOCABULARY(VEX_DEFINE_NAME, VEX_DEFINE_TEXT)

} // namespace smbdef
