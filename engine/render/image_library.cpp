#include "engine/render/image_library.h"

#include <optional>

#include "engine/log/debug_log.h"
#include "engine/resources/shared_library.h"

namespace engine {

const ImageLibrary* Images() {
    static const std::optional<ImageLibrary> images = []() -> std::optional<ImageLibrary> {
        SharedLibrary library(ImageLibrary::kFile);
        ImageLibrary image{};
        if (library.Find("IMG_Load", image.Load)) return image;
        Debug::LogError("no pictures: " + library.error());
        return std::nullopt;
    }();
    return images ? &*images : nullptr;
}

}  // namespace engine
