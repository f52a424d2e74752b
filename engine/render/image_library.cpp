/*
 * Looks up the picture-loading function by name and shares the resulting table through
 * LibraryTable, loaded quietly or on request.
 */
#include "engine/render/image_library.h"

#include "engine/resources/shared_library.h"

namespace engine {

bool ImageLibrary::Fill(SharedLibrary& library) {
    return library.Find("IMG_Load", Load);
}

const ImageLibrary* Images() {
    return LibraryTable<ImageLibrary>::Get("no pictures");
}

void LoadImages() {
    LibraryTable<ImageLibrary>::Load();
}

}  // namespace engine
