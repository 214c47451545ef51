/* Debian's libstb holds stb's implementations compiled; the browser build compiles the ones
   the renderer uses here, from the same headers. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
/* The engine's sound decoder (it includes the header alone). */
#include <stb_vorbis.h>
