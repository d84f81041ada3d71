// The names under which the controllers offer their reader of hexadecimal texts.
#include "controllers/ICHController.h"
#include "controllers/KZTController.h"
#include "controllers/TroverController.h"
#include "controllers/private/ManagementDevice.h"

#define VEX_HEX_CONVERTER(Result, Name, digits)                                                                        \
    Result Name(const char* text)                                                                                      \
    {                                                                                                                  \
        return static_cast<Result>(vex::fixedWidthHex(text, digits));                                                  \
    }

VEX_HEX_CONVERTER(unsigned char, KZTController::ConvertSingletoByte, 1)
VEX_HEX_CONVERTER(unsigned char, KZTController::ConvertStringtoByte, 2)
VEX_HEX_CONVERTER(unsigned short, KZTController::ConvertStringtoWord, 4)
VEX_HEX_CONVERTER(unsigned int, KZTController::ConvertStringtoDWord, 8)

VEX_HEX_CONVERTER(unsigned short, ICHController::ConvertStringtoWord, 4)
VEX_HEX_CONVERTER(unsigned int, ICHController::ConvertStringtoDWord, 8)

VEX_HEX_CONVERTER(unsigned char, TroverController::ConvertSingletoByte, 1)
VEX_HEX_CONVERTER(unsigned char, TroverController::ConvertStringtoByte, 2)
VEX_HEX_CONVERTER(unsigned short, TroverController::ConvertStringtoWord, 4)
VEX_HEX_CONVERTER(unsigned int, TroverController::ConvertStringtoDWord, 8)
