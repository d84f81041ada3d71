// Everything that libvexcommon offers, except two headers that those who want them include themselves: the SleepMS of
// "support/Sleep.h" would make a call with a plain int ambiguous, and "core/ByteOrder.h" has very short global names.
#pragma once

#include "support/DynamicLibrary.h"
#include "support/Files.h"
#include "support/LinuxNamedSemaphore.h"
#include "support/Mutex.h"

#include "core/CharacterSets.h"
#include "core/DataRepository.h"
#include "core/Dates.h"
#include "core/DebugOutput.h"
#include "core/ErrorCatalogs.h"
#include "core/Errors.h"
#include "core/MessageFormatter.h"
#include "core/ObjectStreams.h"
#include "core/Persistent.h"
#include "core/RandomNumber.h"
#include "core/RunEnvironment.h"
#include "core/StringParseUtility.h"
#include "core/StringTokenizer.h"
#include "core/Strings.h"
#include "core/Timers.h"
#include "core/Translation.h"
#include "core/TypeList.h"
#include "core/XmlAttribute.h"
#include "core/XmlObject.h"
#include "core/XmlText.h"
#include "core/XmlVocabulary.h"

#include "vm/lhw/SmbiosVocabulary.h"
