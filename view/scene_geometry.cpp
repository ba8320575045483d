// Builds the scene's display lists: the two models and the stroke font; and the screen labels'
// glyphs. Depends on the model drawing of assets/, the stroke text and the screen labels.
#include "view/scene_geometry.h"

#include "assets/model_drawing.h"
#include "view/screen_labels.h"
#include "view/stroke_text.h"

void build_scene_geometry(SceneModels& models) {
  models.card_model_list = models.card_model ? compile_model(*models.card_model) : 0;
  models.ap_model_list = models.ap_model ? compile_model(*models.ap_model) : 0;
  models.card_state_list = models.card_model ? compile_model_state(*models.card_model) : 0;
  models.ap_state_list = models.ap_model ? compile_model_state(*models.ap_model) : 0;
  models.font = build_stroke_font();
  models.label_font = build_label_font();
}
