#ifndef KIT_OSMESA_LIBRARY_H
#define KIT_OSMESA_LIBRARY_H

#include <SystemLibrary.h>

#include <GL/osmesa.h>

namespace kit {

// OSMesa, the GL that BGLView draws with: the functions the kit calls,
// loaded with the first context. Programs that call the GL themselves link
// it as well (be_glu) and so share the same library.
#define KIT_OSMESA_FUNCTIONS(X) \
	X(OSMesaCreateContextExt) \
	X(OSMesaDestroyContext) \
	X(OSMesaMakeCurrent) \
	X(OSMesaPixelStore) \
	X(glFinish) \
	X(glGetError)

KIT_SYSTEM_LIBRARY(OSMesaLibrary, KIT_OSMESA_FUNCTIONS);

}	// namespace kit

#endif
