/*
 * Reads the active dot anew on each Update and sets just the arrows' alpha, so no one has to
 * report a page turn; a single page dims both.
 */
#include "menu/PageArrows.h"

int PageArrows::Shown() const {
  if (!dots) return -1;
  for (size_t i = 0; i < dots->size(); ++i)
    if ((*dots)[i] && (*dots)[i]->sprite == activeDot) return static_cast<int>(i);
  return -1;
}

void PageArrows::Update() {
  const int shown = Shown();
  if (shown < 0) return;
  const int last = static_cast<int>(dots->size()) - 1;
  auto dim = [](engine::UiImage* arrow, bool atEnd) {
    if (arrow) arrow->color.a = atEnd ? DimAlpha : 1.0f;
  };
  dim(left, shown == 0);
  dim(right, shown == last);
}
