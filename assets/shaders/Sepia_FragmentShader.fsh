// The picture in the browns of an old photograph.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D u_texture;

varying vec4 v_color;
varying vec2 v_texCoord;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const vec3 kSepia = vec3(1.2, 1.0, 0.76);

void main()
{
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    // Colours are premultiplied, so no channel may exceed the alpha.
    gl_FragColor = vec4(min(dot(color.rgb, kLuma) * kSepia, color.a), color.a);
}
