#pragma once
// Everything of the class library in one include.
#include "classlib/core/Base.h"
#include "classlib/core/Object.h"
#include "classlib/core/String.h"
#include "classlib/core/Geometry.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/ModuleState.h"
#include "classlib/files/Archive.h"
#include "classlib/files/File.h"
#include "classlib/files/MemFile.h"
#include "classlib/files/SharedFile.h"
