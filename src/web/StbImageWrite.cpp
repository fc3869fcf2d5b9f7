// The PNG writer behind the shots. The desktop links Debian's compiled stb;
// the browser build compiles the writer into the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
