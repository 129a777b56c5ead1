/*
 * Forwards the calls on an ImageControlHolder to the host's image control, so the holder keeps no
 * picture itself, and creates the control-free PictureHolder, which the caller then owns.
 */
#include "rptframe/layout/image_holder.h"

#include "platform/gui/image.h"

namespace rpt {

const zp::Picture& ImageControlHolder::picture() const { return image_.picture(); }
void ImageControlHolder::assign(const zp::Picture& picture) { image_.setPicture(picture); }
void ImageControlHolder::clear() { image_.clear(); }
void ImageControlHolder::setVisible(bool visible) { image_.setVisible(visible); }
void ImageControlHolder::setAutoSize(bool on) { image_.setAutoSize(on); }
void ImageControlHolder::setStretch(bool on) { image_.setStretch(on); }

std::unique_ptr<ImageHolder> newPictureHolder() { return std::make_unique<PictureHolder>(); }

}  // namespace rpt
