/*
 * Checks that textures upload their pixels into their own GL objects, refuse bad sizes, build full
 * mip chains and show the right image when used as a material. The first group of tests reads
 * texture state and pixels back from GL. The second draws a square over the whole viewport, reads
 * the frame and compares it with the source image, so a texture that is incomplete or not bound is
 * visible as plain white. Mipmapping and UploadEveryFrame are globals and are set before the
 * texture is constructed.
 */
#include "scene_fixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A w x h image whose every pixel differs from its neighbours, opaque.
Bytes Pattern(int w, int h, int seed = 0)
{
    // Widened before multiplying, so the byte count is not computed in int.
    Bytes image(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image[(std::size_t(y) * w + x) * 4];
            // The cast wraps at 256, so the red ramp repeats after 64 columns. The seed shifts the
            // colour channels, which gives two images of one size that differ in every pixel.
            p[0] = std::uint8_t(x * 4 + seed);
            p[1] = std::uint8_t(y * 4 + 2 * seed);
            p[2] = std::uint8_t((x ^ y) * 8 + seed);
            p[3] = 255;
        }
    return image;
}

Bytes Uniform(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // One colour throughout, so scaling or filtering cannot change it and results can be compared
    // at any size.
    Bytes image(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < image.size(); i += 4) {
        image[i] = r;
        image[i + 1] = g;
        image[i + 2] = b;
        image[i + 3] = 255;
    }
    return image;
}

GLint TexParameter(GLenum p)
{
    // GL leaves the variable alone on an error, so -1 marks a query that failed.
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, p, &v);
    return v;
}

GLint LevelParameter(GLint level, GLenum p)
{
    // A level that was never uploaded reports a width of 0, which the tests use to tell whether it
    // exists.
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, p, &v);
    return v;
}

// A textured draw of the whole viewport: s and t follow x and y over the unit square (the
// planes SetupTexturing leaves at their defaults), unlit and white, so each pixel is its texel.
class TexturedQuad : public SceneGL {
protected:
    void SetUp() override
    {
        SceneGL::SetUp();
        // The viewport is square, so a texture of side_ x side_ texels maps one texel to one
        // pixel.
        side_ = SceneContext().Width();
        glViewport(0, 0, side_, side_);
        glMatrixMode(GL_PROJECTION);
        // Multiplies the projection that the base SetUp leaves, so the base has to run first. The
        // unit square then fills the viewport.
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        // Texturing modulates the current colour, and white leaves the texel unchanged.
        glColor4f(1, 1, 1, 1);
        SetupTexturing();
    }
    void TearDown() override
    {
        // Undoes the texturing state before the base tears down, so that later tests draw without
        // it.
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        SceneGL::TearDown();
    }

    // The frame of one user object that draws the unit square with this material.
    Bytes Shown(tglobj& material)
    {
        Probe user(1);
        // Without HasColor the object would skip its material and the square would stay white.
        user.HasColor = true;
        user.Material = &material;
        user.onDraw = [] { Square(); };
        return Frame([&] { user.Render(); });
    }
    Bytes Frame(const std::function<void()>& draw)
    {
        // Black background, so a white frame proves that the square was drawn and not merely that
        // nothing happened.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        Bytes pixels(std::size_t(side_) * side_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The bottom row comes first, which matches the texture's first row at t = 0, so the frame
        // compares with the image without flipping.
        glReadPixels(0, 0, side_, side_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The square with texturing on and whatever texture is bound.
    Bytes BoundFrame()
    {
        // Bypasses tglTexture and leaves the binding alone, which lets a test look at a texture
        // object it made by hand.
        return Frame([] {
            glEnable(GL_TEXTURE_2D);
            Square();
            glDisable(GL_TEXTURE_2D);
        });
    }
    static void Square()
    {
        // No texture coordinates are given: they are generated from x and y.
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(1, 0);
        glVertex2f(1, 1);
        glVertex2f(0, 1);
        glEnd();
    }
    // Every channel of every pixel within one of the image's.
    static void ExpectImage(const Bytes& got, const Bytes& want, const std::string& what)
    {
        // Guards the loop, which indexes both images by the size of the first.
        ASSERT_EQ(got.size(), want.size());
        // Mismatches are counted and reported once, since a wrong frame would otherwise fail for
        // thousands of channels. A difference of 1 is allowed for rounding in the draw.
        int off = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            off += std::abs(int(got[i]) - int(want[i])) > 1;
        EXPECT_EQ(off, 0) << what << ": channels off by more than 1";
    }
    static bool IsWhite(const Bytes& frame)
    {
        // Alpha is compared too; the clear colour and the square both have it at full.
        for (std::uint8_t b : frame)
            if (b != 255)
                return false;
        return true;
    }

    int side_ = 0;
};

}  // namespace

using TextureObject = SceneGL;

TEST_F(TextureObject, UploadsACopyIntoItsOwnTextureObjectWithItsOwnParameters)
{
    Bytes image = Pattern(8, 4);
    const Bytes original = image;
    tglTexture texture(3, 8, 4, image);
    // Overwriting the source after construction shows that the texture keeps its own copy.
    image.assign(image.size(), 0);  // the caller's block is its own
    EXPECT_EQ(texture.Pixels, original);
    EXPECT_EQ(texture.TexWidth, 8);
    EXPECT_EQ(texture.TexHeight, 4);
    EXPECT_EQ(texture.X, 0);
    ASSERT_NE(texture.TextureName(), 0u);

    glBindTexture(GL_TEXTURE_2D, texture.TextureName());
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_HEIGHT), 4);
    // Without mipmapping there is only level 0, so the minifying filter must be a plain one.
    EXPECT_EQ(LevelParameter(1, GL_TEXTURE_WIDTH), 0);
    Bytes uploaded(original.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    // Exact equality, as nothing is filtered between upload and readback.
    EXPECT_EQ(uploaded, original);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_TRUE(texture.MipImages.empty());
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureObject, DeletesItsTextureObject)
{
    const Bytes image = Pattern(2, 2);
    // The names are kept outside the block so that they can be looked up after both textures are
    // destroyed.
    GLuint first = 0, second = 0;
    {
        tglTexture a(1, 2, 2, image);
        tglTexture b(2, 2, 2, image);
        first = a.TextureName();
        second = b.TextureName();
        // With one shared name, the second upload would replace the first image.
        EXPECT_NE(first, second);
        EXPECT_TRUE(glIsTexture(first));
    }
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_FALSE(glIsTexture(second));
}

TEST_F(TextureObject, RefusesSizesAndBlocksThatDoNotFit)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A 2 x 2 image takes 16 bytes, so the 15 byte slice below is just one byte short.
    const Bytes four = Pattern(2, 2);
    struct Bad {
        const char* name;
        std::int32_t w, h;
        std::span<const std::uint8_t> pixels;
    };
    // The refusal has to come from the size and the block together: 65536 x 65536 pixels are 2^32,
    // which becomes 0 in 32 bits, so a check on a wrapped product would let the small block
    // through.
    const Bad cases[] = {
        {"zero width", 0, 2, four},
        {"zero height", 2, 0, four},
        {"negative width", -2, 2, four},
        {"negative height", 2, -2, four},
        {"wider than the context takes", largest + 1, 1, four},
        {"product beyond 32 bits", 65536, 65536, four},
        {"short block", 2, 2, std::span(four).first(15)},
        {"no block", 2, 2, {}},
        {"null block with a size", 1, 1, std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(nullptr), 0)},
    };
    for (const Bad& c : cases)
        EXPECT_THROW(tglTexture(1, c.w, c.h, c.pixels), SceneError) << c.name;
    // The smallest fitting blocks are accepted: 16 bytes for 2 x 2 and 4 bytes for 1 x 1.
    EXPECT_NO_THROW(tglTexture(1, 2, 2, four));
    EXPECT_NO_THROW(tglTexture(1, 1, 1, std::span(four).first(4)));
}

TEST_F(TextureObject, MipChainHalvesDownToOnePixelForAnySize)
{
    Mipmapping = true;
    struct Chain {
        std::int32_t w, h;
        std::vector<tglTexSize> sizes;
    };
    // Both sides halve, rounding down, but never below 1: 5 x 1 gives 2 x 1, and 3 x 3 gives 1 x
    // 1. In 256 x 64 the height reaches 1 at 4 x 1, and the width goes on alone. A 1 x 1 image has
    // no further levels.
    const Chain chains[] = {
        {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {4, 4, {{2, 2}, {1, 1}}},
        {48, 48, {{24, 24}, {12, 12}, {6, 6}, {3, 3}, {1, 1}}},
        {5, 1, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Bytes image = Uniform(c.w, c.h, 200, 40, 90);
        tglTexture texture(1, c.w, c.h, image);
        EXPECT_EQ(texture.MipSizes, c.sizes);
        // An assertion, because the loop below indexes the images by the expected count.
        ASSERT_EQ(texture.MipImages.size(), c.sizes.size());
        glBindTexture(GL_TEXTURE_2D, texture.TextureName());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(texture.MipImages[i].size(), std::size_t(c.sizes[i].Width) * c.sizes[i].Height * 4);
            // The lists leave out the full image, so entry i is GL level i + 1.
            EXPECT_EQ(LevelParameter(GLint(i + 1), GL_TEXTURE_WIDTH), c.sizes[i].Width);
            EXPECT_EQ(LevelParameter(GLint(i + 1), GL_TEXTURE_HEIGHT), c.sizes[i].Height);
            // Scaled from a uniform image, every level keeps its colour.
            EXPECT_EQ(texture.MipImages[i][0], 200);
            EXPECT_EQ(texture.MipImages[i].back(), 255);
        }
        // A mipmap filter is set only if there are levels beyond the first.
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), c.sizes.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureObject, UploadsEveryFrameOnlyWhenToldTo)
{
    UploadEveryFrame = true;
    const Bytes image = Pattern(4, 4);
    tglTexture texture(1, 4, 4, image);
    glBindTexture(GL_TEXTURE_2D, texture.TextureName());
    // The constructor created the name but uploaded nothing; the image arrives with Render.
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    texture.Render();
    glBindTexture(GL_TEXTURE_2D, texture.TextureName());
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // Render is called directly here, with no Unapply to follow, so the test resets texturing and
    // the binding itself.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureObject, UnapplyTurnsTexturingOffEvenWhenItWasNeverOn)
{
    const Bytes image = Pattern(2, 2);
    tglTexture texture(1, 2, 2, image);
    // The second round calls Unapply with texturing already off, which must leave it off.
    for (bool on : {true, false}) {
        if (on)
            glEnable(GL_TEXTURE_2D);
        texture.Unapply();
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << on;
    }
}

TEST_F(TexturedQuad, SetupTexturingModulatesAndGeneratesFromXAndY)
{
    GLint mode = -1;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    for (GLenum coord : {GL_S, GL_T}) {
        GLint gen = -1;
        glGetTexGeniv(coord, GL_TEXTURE_GEN_MODE, &gen);
        EXPECT_EQ(gen, GL_OBJECT_LINEAR);
    }
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    GLfloat plane[4] = {};
    glGetTexGenfv(GL_S, GL_OBJECT_PLANE, plane);
    // The first plane value multiplies x and the second multiplies y, so s follows x and t follows
    // y.
    EXPECT_EQ(plane[0], 1);
    glGetTexGenfv(GL_T, GL_OBJECT_PLANE, plane);
    EXPECT_EQ(plane[1], 1);
}

TEST_F(TexturedQuad, DrawsItsImagePixelForPixel)
{
    const Bytes image = Pattern(side_, side_);
    tglTexture texture(1, side_, side_, image);
    ExpectImage(Shown(texture), image, "textured square");
    // Texturing ends with the user's draw.
    EXPECT_TRUE(IsWhite(Frame([] { Square(); })));
}

TEST_F(TexturedQuad, TwoTexturesEachShowTheirOwnImage)
{
    const Bytes first = Pattern(side_, side_, 0);
    const Bytes second = Pattern(side_, side_, 100);
    tglTexture a(1, side_, side_, first);
    tglTexture b(2, side_, side_, second);
    ExpectImage(Shown(a), first, "the texture made first");
    ExpectImage(Shown(b), second, "the texture made last");
    // Going back to the first texture shows that it is bound again on use; otherwise the last one
    // drawn would still show.
    ExpectImage(Shown(a), first, "the first again");
}

// Why every texture sets its own filters: a texture object with the default minifying filter
// (a mipmap one) and a single level is incomplete and draws as if texturing were off.
TEST_F(TexturedQuad, FreshTextureObjectWithDefaultFiltersDrawsUntextured)
{
    const Bytes image = Pattern(side_, side_);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    // The upload itself is valid, and only the filter is left at its default, so the filter alone
    // explains the white frame.
    glTexImage2D(GL_TEXTURE_2D, 0, 4, side_, side_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    const Bytes bare = BoundFrame();
    glDeleteTextures(1, &name);
    EXPECT_TRUE(IsWhite(bare));

    // The same image through tglTexture draws correctly in the same GL state.
    tglTexture texture(1, side_, side_, image);
    ExpectImage(Shown(texture), image, "tglTexture");
}

// A chain that stops at 4 x 1 leaves a 256 x 64 texture incomplete; the whole chain draws.
TEST_F(TexturedQuad, WideMipmappedTextureDrawsTextured)
{
    Mipmapping = true;
    const Bytes image = Uniform(256, 64, 200, 40, 90);
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, 256, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        int level = 1;
        // Stops as soon as the height would fall to 0: 128 x 32 is level 1 and 4 x 1 is level 6,
        // so 2 x 1 and 1 x 1 are never uploaded.
        for (int w = 128, h = 32; h >= 1; w /= 2, h /= 2, ++level) {
            const Bytes reduced = Uniform(w, h, 200, 40, 90);
            glTexImage2D(GL_TEXTURE_2D, level, 4, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, reduced.data());
        }
        // Confirms that the hand-made chain really ends at 4 x 1, so the white frame comes from
        // the two absent levels and not from a failed upload.
        EXPECT_EQ(LevelParameter(6, GL_TEXTURE_WIDTH), 4);
        const Bytes shortChain = BoundFrame();
        glDeleteTextures(1, &name);
        EXPECT_TRUE(IsWhite(shortChain));
    }
    tglTexture texture(1, 256, 64, image);
    // The texture is stretched over the square viewport, so only its uniform colour can be
    // compared, at the size of the frame.
    ExpectImage(Shown(texture), Uniform(side_, side_, 200, 40, 90), "full chain");
}
