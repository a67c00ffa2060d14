/*
 * Shows id + 1, so id 0 reads "1", and colours the padlock opaque black.
 */
#include "src/menus/screens/clWgtLevelBlock.h"

#include <string>

void clWgtLevelBlock::beforeFirstStep() {
    if (engine::TextLabel* number = txtID.get()) number->setText(std::to_string(id + 1));
    if (engine::SpriteRenderer* lock = lockSprite.get()) lock->color = {0.0f, 0.0f, 0.0f, 1.0f};
}
