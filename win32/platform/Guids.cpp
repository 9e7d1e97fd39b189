// The interface and class identifiers the program uses (drag and drop, the
// accessibility properties, the JPEG codec), defined here rather than taken
// from MinGW's libuuid: there they lie all together in one object file, and
// naming IID_IDropTarget alone brought in some 40 KiB of identifiers the
// program never uses. With INITGUID each header's identifiers are defined as
// separate mergeable constants, and the linker keeps only those referred to.
#include <initguid.h>

#include <ole2.h>
#include <oleacc.h>
#include <wincodec.h>
