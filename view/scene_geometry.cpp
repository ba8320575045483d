// Builds the scene's display lists: the two models and the stroke font.
// Depends on the model drawing of assets/ and on the stroke text.
#include "view/scene_geometry.h"

#include "assets/model_drawing.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

void build_scene_geometry() {
  g_card_model_list = g_card_model ? compile_model(*g_card_model) : 0;
  g_ap_model_list = g_ap_model ? compile_model(*g_ap_model) : 0;
  build_stroke_font();
}
