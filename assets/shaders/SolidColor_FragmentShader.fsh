// The picture's silhouette in one colour, whatever the sprite's tint.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D u_texture;
uniform float u_r;
uniform float u_g;
uniform float u_b;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    gl_FragColor = vec4(u_r, u_g, u_b, 1.0) * v_color.a * texture2D(u_texture, v_texCoord).a;
}
