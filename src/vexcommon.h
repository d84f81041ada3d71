// Everything that libvexcommon offers, except "support/Sleep.h": its SleepMS would make a call with a plain int
// ambiguous, so those who want it include it themselves.
#pragma once

#include "support/DynamicLibrary.h"
#include "support/Files.h"
#include "support/LinuxNamedSemaphore.h"
#include "support/Mutex.h"

#include "core/DebugOutput.h"
#include "core/ObjectStreams.h"
#include "core/Persistent.h"
#include "core/StringParseUtility.h"
#include "core/StringTokenizer.h"
#include "core/Strings.h"
#include "core/XmlAttribute.h"
#include "core/XmlObject.h"
#include "core/XmlText.h"
#include "core/XmlVocabulary.h"

#include "vm/lhw/SmbiosVocabulary.h"
