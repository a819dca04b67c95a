// Binary buffers made from and filled from the vertices of vertex buffers.
#include "runner/Graphics/VertexBufferFixture.h"
#include "support/ErrorCapture.h"

namespace {

class BuffersFromVertices : public testing::Test, public VertexBufferFixture {
protected:
    void SetUp() override {
        RegisterBuiltins();
        double format = PositionColour();
        vertices = Real("vertex_create_buffer", {});
        Call("vertex_begin", {R(vertices), R(format)});
        for (int i = 0; i < 3; ++i) Vertex(vertices, i, 10 + i, 0);
        Call("vertex_end", {R(vertices)});
    }
    void TearDown() override { FreeEverything(); }

    // The bytes of a binary buffer from `offset`.
    static std::vector<uint8_t> BufferBytes(double id, int32_t offset, int32_t count) {
        IBuffer* b = Buffer_Get(int32_t(id));
        if (!b || offset + count > b->size) return {};
        return std::vector<uint8_t>(b->data + offset, b->data + offset + count);
    }

    double vertices = -1;
};

TEST_F(BuffersFromVertices, NewBuffersHoldTheVertexBytes) {
    double whole = Real("buffer_create_from_vertex_buffer", Reals({vertices, buffer_grow, 4}));
    ASSERT_NE(Buffer_Get(int32_t(whole)), nullptr);
    EXPECT_EQ(Buffer_Get(int32_t(whole))->size, 36);
    EXPECT_EQ(Buffer_Get(int32_t(whole))->kind, buffer_grow);
    EXPECT_EQ(BufferBytes(whole, 0, 36), Bytes(vertices, 0, 36));

    // A run from the second vertex, cut at the last one.
    double run = Real("buffer_create_from_vertex_buffer_ext", Reals({vertices, buffer_fixed, 1, 1, 5}));
    ASSERT_NE(Buffer_Get(int32_t(run)), nullptr);
    EXPECT_EQ(Buffer_Get(int32_t(run))->size, 24);
    EXPECT_EQ(BufferBytes(run, 0, 24), Bytes(vertices, 12, 24));
    EXPECT_EQ(Errors(), "");
}

TEST_F(BuffersFromVertices, CopiesGrowOrWrapAsTheDestinationDoes) {
    struct Case {
        int kind;
        int32_t size, offset;
        int32_t sizeAfter;
    } cases[] = {
        {buffer_grow, 4, 10, 34},
        {buffer_fixed, 40, 4, 40},
        {buffer_wrap, 30, 20, 30},
    };
    // Vertices 1 and 2; a wrap buffer takes what passes its end at its start.
    std::vector<uint8_t> copied = Bytes(vertices, 12, 24);
    for (const Case& c : cases) {
        double destination = Real("buffer_create", Reals({double(c.size), double(c.kind), 1}));
        Call("buffer_copy_from_vertex_buffer", Reals({vertices, 1, 2, destination, double(c.offset)}));
        EXPECT_EQ(Errors(), "") << c.kind;
        EXPECT_EQ(Buffer_Get(int32_t(destination))->size, c.sizeAfter) << c.kind;
        std::vector<uint8_t> expected(size_t(c.sizeAfter), 0);
        for (int32_t i = 0; i < 24; ++i) expected[size_t((c.offset + i) % c.sizeAfter)] = copied[size_t(i)];
        EXPECT_EQ(BufferBytes(destination, 0, c.sizeAfter), expected) << c.kind;
    }
}

TEST_F(BuffersFromVertices, MisuseIsReported) {
    double frozenLike = Real("vertex_create_buffer", {});
    double destination = Real("buffer_create", Reals({16, buffer_grow, 1}));
    struct Case {
        const char* builtin;
        std::vector<double> args;
        const char* message;
    } cases[] = {
        {"buffer_create_from_vertex_buffer", {9, 0, 1}, "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."},
        {"buffer_create_from_vertex_buffer", {frozenLike, 0, 1}, "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."},
        {"buffer_create_from_vertex_buffer", {vertices, 0, 0}, "buffer_create_from_vertex_buffer: Illegal alignment size"},
        {"buffer_create_from_vertex_buffer", {vertices, 0, 2048}, "buffer_create_from_vertex_buffer: Illegal alignment size"},
        {"buffer_create_from_vertex_buffer_ext", {9, 0, 1, 0, 1}, "buffer_create_from_vertex_buffer_ext: Specified vertex buffer doesn't exist."},
        {"buffer_create_from_vertex_buffer_ext", {vertices, 0, 1, 0, 0}, "buffer_create_from_vertex_buffer_ext: Specified number of verts invalid."},
        {"buffer_create_from_vertex_buffer_ext", {vertices, 0, 1, 3, 1}, "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."},
        {"buffer_create_from_vertex_buffer_ext", {vertices, 0, 1, -1, 1}, "buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer", {9, 0, 1, destination, 0}, "buffer_copy_from_vertex_buffer: Illegal Vertex Buffer Index"},
        {"buffer_copy_from_vertex_buffer", {frozenLike, 0, 1, destination, 0}, "buffer_copy_from_vertex_buffer: Can't copy from empty vertex buffer."},
        {"buffer_copy_from_vertex_buffer", {vertices, 0, -2, destination, 0}, "buffer_copy_from_vertex_buffer: Specified number of verts invalid."},
        {"buffer_copy_from_vertex_buffer", {vertices, 3, 1, destination, 0}, "buffer_copy_from_vertex_buffer: Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer", {vertices, 0, 1, 9, 0}, "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index"},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double a : c.args) args.push_back(R(a));
        Call(c.builtin, args);
        EXPECT_TRUE(Reported(c.message, false)) << c.builtin;
    }
    EXPECT_EQ(Buffer_Get(int32_t(destination))->size, 16) << "nothing was copied";

    // A kind no buffer has ends the game; the id that was taken comes back.
    ErrorCapture capture;
    double failed = Real("buffer_create_from_vertex_buffer", Reals({vertices, 7, 1}));
    EXPECT_TRUE(capture.Raised());
    EXPECT_GE(failed, 0.0);
    EXPECT_EQ(Buffer_Get(int32_t(failed)), nullptr);
}

}  // namespace
