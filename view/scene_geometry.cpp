// Builds the scene's display lists: the two models and the stroke font.
// Depends on the model drawing of assets/ and on the stroke text.
#include "view/scene_geometry.h"

#include "assets/model_drawing.h"
#include "view/stroke_text.h"

void build_scene_geometry(SceneModels& models) {
  models.card_model_list = models.card_model ? compile_model(*models.card_model) : 0;
  models.ap_model_list = models.ap_model ? compile_model(*models.ap_model) : 0;
  build_stroke_font();
}
