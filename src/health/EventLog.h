// The management event log. Any thread may call these functions. Those that change the log report a failure in the
// debug output at most.
#pragma once

#include "support/Export.h"

#include <string>

namespace KEL {

/// The severity of a record, as the driver stores it.
enum SEVERITY : int {
    SeverityOk = 0,
    SeverityInfo = 2,
    SeverityPopup = 3,
    SeverityRepaired = 6,
    SeverityCaution = 9,
    SeverityFailed = 15,
};

} // namespace KEL

/// The outcome of a diagnostic. Any other value counts as information.
enum SEVERITY : int { DiagnosticInformation = 0, DiagnosticFailed = 1 };

/// Reads the log and answers it as a <structure name="kelLog"> with one structure for each record, or with
/// `withoutRecords` only that root. Without the health driver the root has a caption that says so, and no name.
VEX_EXPORT std::string hwxKelGetLog(bool withoutRecords);

/// Appends a maintenance note of severity Info. A text of more than 218 characters is cut to 217.
VEX_EXPORT void hwxKelAppend(std::string text);

/// Appends a record of the class "Diags", whose code names the area that was tested. The text is cut likewise.
VEX_EXPORT void hwxKelAddDiagnosticRecord(int code, std::string text, SEVERITY severity);

/// These change the record of that event number, if the log holds it, and stamp it with the present time. A record of
/// severity Info never gets another.
VEX_EXPORT void hwxKelIncrementCount(int record);
VEX_EXPORT void hwxKelChangeSeverity(unsigned int record, KEL::SEVERITY severity);

VEX_EXPORT void hwxKelClear();

/// Records cannot be made from XML: these answer 0 and empty texts.
VEX_EXPORT int hwxKelWriteData(std::string xml);
VEX_EXPORT std::string hwxKelVerifyData(std::string xml);
VEX_EXPORT std::string hwxKelGetMetaData();
